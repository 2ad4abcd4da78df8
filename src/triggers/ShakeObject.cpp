/*
 * Runs one endless sequence that picks a random offset, blends the owner's local position towards
 * it by shakeCurve, and then picks the next. The position is overwritten, not added to, so any
 * placement the owner had under its parent is lost.
 */
#include "triggers/ShakeObject.h"

#include "platform/data/Fields.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"

namespace zv {

void ShakeObject::DescribeFields(FieldTable<ShakeObject>& t) {
    t.Add("shakeStrength", &ShakeObject::shakeStrength)
        .Add("shakesDelay", &ShakeObject::shakesDelay)
        .Add("shakeCurve", &ShakeObject::shakeCurve);
}

Sequence ShakeObject::Shake() {
    Random& random = Engine::Current().GetRandom();
    Vec3 previous(0);
    for (;;) {
        // One sign serves all three axes, while squaring r favours small offsets: r 0.5 with
        // strength 0.1 gives 0.025.
        const float sign = random.Value() < 0.5f ? -1.0f : 1.0f;
        Vec3 next;
        for (int axis = 0; axis < 3; ++axis) {
            const float r = random.Value();
            next[axis] = r * r * shakeStrength[axis] * sign;
        }
        for (float elapsed = 0;;) {
            // Waiting before the test yields at least once per offset, so even a shakesDelay of 0
            // cannot hang the frame.
            co_await Wait::NextFrame();
            elapsed += Time::DeltaTime();
            const float t = shakesDelay > 0 ? math::Clamp01(elapsed / shakesDelay) : 1.0f;
            Owner()->SetLocalPosition(math::Lerp(previous, next, math::Clamp01(shakeCurve.Evaluate(t))));
            if (t >= 1) break;
        }
        previous = next;
    }
}

}  // namespace zv
