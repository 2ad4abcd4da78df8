#pragma once

#include "platform/animation/AnimationCurve.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "session/Triggerable.h"

namespace zv {

// A catapult arm, fired by the level's triggers: a reset winds it back, a trigger fires it. One swing runs
// at a time and reads its duration and target every frame, so a shot during a wind-back swings on from
// wherever the arm is.
class SACatapult : public Triggerable {
    ZV_COMPONENT(SACatapult)
public:
    static constexpr float kFireShakeSeconds = 0.3f;

    Ref<SceneObject> catapultGO;
    float windBackTime = 0.5f;
    Vec3 windBackEuler{0, 0, 0};
    float fireTime = 0.2f;
    Vec3 fireEuler{0, 0, 0};
    // Loaded for the designers; the swings are linear.
    AnimationCurve windBackCurve = AnimationCurve::Linear(0, 0, 1, 1);
    AnimationCurve fireCurve = AnimationCurve::Linear(0, 0, 1, 1);

    // Run-time.
    Quat windBackRotation{1, 0, 0, 0};
    Quat fireRotation{1, 0, 0, 0};
    bool catapulting = false;
    bool windBack = false;
    Quat startRot{1, 0, 0, 0};
    float timer = 0;

    void Start() override;

    void Trigger() override;
    void ResetTrigger() override;

    static void DescribeFields(FieldTable<SACatapult>& t);

private:
    void TakeRotations();
    void BeginSwing();
    Sequence Swing();

    bool rotationsTaken = false;
};

}  // namespace zv
