#pragma once

#include "platform/animation/AnimationCurve.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/render/Camera.h"

namespace zv {

// The level's camera as the game sees it: the start of the touch input's rays, and a screen shake
// that any part of the game can request.
class CameraControl : public Component {
    ZV_COMPONENT(CameraControl)
public:
    Ref<Camera> cam;
    bool cameraShaking = false;
    float shakeDuration = 0;               // seconds requested, extended by further requests
    Vec3 shakeStrength{0.1f, 0.1f, 0.1f};  // largest offset per axis
    float shakesDelay = 0.025f;            // seconds per shake step
    AnimationCurve shakeCurve = AnimationCurve::Linear(0, 1, 1, 0);

    void Start() override;

    // Starts a shake, or lengthens the one running.
    void CameraShake(float duration);
    // Shaking, or settling back after a shake.
    bool Shaking() const { return shakeRun.IsRunning(); }

    static void DescribeFields(FieldTable<CameraControl>& t);

private:
    Sequence Shake();
    float StepWeight(float stepTime) const;

    // Bumped by every new shake, so a settling one knows it has been taken over.
    int shakeGeneration = 0;
    // Where the camera rests between shakes (a camera at eye height on its rig): shakes are offsets from it.
    Vec3 restPosition{0.0f};
    SequenceHandle shakeRun;
};

}  // namespace zv
