#pragma once

#include "platform/animation/AnimationCurve.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Math.h"
#include "session/Triggerable.h"

namespace zv {

// The slow tilt and spin of a UFO: per axis, a curve over its own period blends between a least and a
// greatest angle. Triggering switches to a second set of angles, curves and periods.
class UFORotate : public Triggerable {
    ZV_COMPONENT(UFORotate)
public:
    Vec3 maxRotation{5, 360, 7};
    Vec3 minRotation{-8, 0, -5};
    AnimationCurve xCurve = AnimationCurve::EaseInOut(0, 0, 1, 1);
    AnimationCurve yCurve = AnimationCurve::Linear(0, 0, 1, 1);
    AnimationCurve zCurve = AnimationCurve::EaseInOut(0, 0, 1, 1);
    Vec3 rotationSpeeds{1.2f, 4, 0.7f};
    Vec3 maxRotationTrig{5, 360, 7};
    Vec3 minRotationTrig{-8, 0, -5};
    AnimationCurve xCurveTrig = AnimationCurve::EaseInOut(0, 0, 1, 1);
    AnimationCurve yCurveTrig = AnimationCurve::Linear(0, 0, 1, 1);
    AnimationCurve zCurveTrig = AnimationCurve::EaseInOut(0, 0, 1, 1);
    Vec3 rotationSpeedsTrig{1.2f, 4, 0.7f};

    // Run-time.
    bool triggered = false;
    // A phase offset per axis, drawn from the normal periods.
    Vec3 randomStart{0, 0, 0};

    void Start() override;
    void LateUpdate() override;

    void Trigger() override { triggered = true; }
    void ResetTrigger() override { triggered = false; }

    // The Euler angles (degrees) of the chosen set at game time `time`.
    Vec3 AnglesAt(double time) const;

    static void DescribeFields(FieldTable<UFORotate>& t);
};

}  // namespace zv
