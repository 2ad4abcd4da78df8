/*
 * Wobbles the scale in one sequence that draws a random target and duration, blends towards it and
 * repeats until animating is cleared. Animate starts it, and the scale found at that moment is the
 * one restored at the end.
 */
#include "characters/ZapAltAnimation.h"

#include "platform/data/Fields.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"

namespace zv {

void ZapAltAnimation::DescribeFields(FieldTable<ZapAltAnimation>& t) {
    t.Add("zapMultiplier", &ZapAltAnimation::zapMultiplier)
        .Add("lerpRange", &ZapAltAnimation::lerpRange)
        .Add("zapCurve", &ZapAltAnimation::zapCurve);
}

void ZapAltAnimation::Animate() {
    // Tests the sequence, not animating, which is already false while the last wobble finishes. A
    // second sequence started then would record a stretched scale as its start scale.
    if (running.IsRunning() || !Owner()->ActiveInHierarchy()) return;
    running = StartSequence(AnimateCR());
}

void ZapAltAnimation::StopAnimate() { animating = false; }

void ZapAltAnimation::OnDisable() {
    // The wobble's sequence ends with the object's deactivation; the part must not stay stretched.
    if (!animating) return;
    animating = false;
    Owner()->SetLocalScale(startScale);
}

Sequence ZapAltAnimation::AnimateCR() {
    animating = true;
    startScale = Owner()->LocalScale();
    Vec3 from = startScale;
    Random& random = Engine::Current().GetRandom();
    while (animating) {
        const float duration = random.Range(lerpRange.x, lerpRange.y);
        // Factors apply to the start scale, not the last target, so they do not build up: an axis
        // of 2 goes to 2.2 with 1.1, then to 1.8 with 0.9.
        const Vec3 target(startScale.x * random.Range(zapMultiplier.x, zapMultiplier.y),
                          startScale.y * random.Range(zapMultiplier.x, zapMultiplier.y),
                          startScale.z * random.Range(zapMultiplier.x, zapMultiplier.y));
        // Every wobble lasts at least a frame, so a zero duration neither divides by zero nor holds the frame.
        float elapsed = 0;
        do {
            const float f = duration > 0 ? math::Clamp01(elapsed / duration) : 1.0f;
            Owner()->SetLocalScale(math::Lerp(from, target, zapCurve.Evaluate(f)));
            co_await Wait::NextFrame();
            elapsed += Time::DeltaTime();
        } while (elapsed < duration);
        Owner()->SetLocalScale(target);
        from = target;
    }
    Owner()->SetLocalScale(startScale);
}

}  // namespace zv
