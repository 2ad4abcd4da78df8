#include "player/CameraControl.h"

#include "platform/data/Fields.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace zv {

void CameraControl::DescribeFields(FieldTable<CameraControl>& t) {
    t.Add("cam", &CameraControl::cam)
        .Add("cameraShaking", &CameraControl::cameraShaking)
        .Add("shakeDuration", &CameraControl::shakeDuration)
        .Add("shakeStrength", &CameraControl::shakeStrength)
        .Add("shakesDelay", &CameraControl::shakesDelay)
        .Add("shakeCurve", &CameraControl::shakeCurve);
}

void CameraControl::Start() {
    if (!cam) Log::Error("Camera is null");
}

void CameraControl::CameraShake(float duration) {
    if (!cam) return;
    if (cameraShaking) {
        shakeDuration += duration;
        return;
    }
    shakeDuration = duration;
    StartSequence(Shake());
}

float CameraControl::StepWeight(float stepTime) const {
    // A zero step length would never let a step end; such a step takes its target at once.
    if (shakesDelay <= 0) return 1;
    return math::Clamp01(shakeCurve.Evaluate(stepTime / shakesDelay));
}

Sequence CameraControl::Shake() {
    const int generation = ++shakeGeneration;
    // A camera held by a child of this object shakes about the child's origin. One on this object itself
    // shakes about where it stood when the shaking began, not the rig's floor; a shake that takes over from
    // one settling keeps that rest.
    if (!settling) shakeRest = cam && cam->Owner() == Owner() ? cam->Owner()->LocalPosition() : Vec3(0.0f);
    settling = false;
    const Vec3 rest = shakeRest;
    cameraShaking = true;
    float elapsed = 0;
    Vec3 start(0.0f);
    Random& random = Engine::Current().GetRandom();

    while (elapsed < shakeDuration) {
        Vec3 r(random.Value(), random.Value(), random.Value());
        float sign = random.Value() > 0.5f ? -1.0f : 1.0f;
        Vec3 target = r * r * shakeStrength * sign;
        // Every step lasts at least a frame, so a zero step length cannot stall the frame loop.
        float stepTime = 0;
        do {
            if (!cam) co_return;
            cam->Owner()->SetLocalPosition(rest + start + (target - start) * StepWeight(stepTime));
            co_await Wait::NextFrame();
            stepTime += Time::DeltaTime();
            elapsed += Time::DeltaTime();
        } while (stepTime < shakesDelay);
        start = target;
    }

    cameraShaking = false;
    settling = true;
    float stepTime = 0;
    do {
        if (!cam) co_return;
        // Settling back is weighted like a step that goes from the last offset to zero.
        cam->Owner()->SetLocalPosition(rest + start * (1.0f - StepWeight(stepTime)));
        co_await Wait::NextFrame();
        if (generation != shakeGeneration) co_return;  // a new shake has taken over
        stepTime += Time::DeltaTime();
    } while (stepTime < shakesDelay);
    settling = false;
    if (cam) cam->Owner()->SetLocalPosition(rest);
}

}  // namespace zv
