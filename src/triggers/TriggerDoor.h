#pragma once

#include "platform/animation/AnimationCurve.h"
#include "platform/engine/Math.h"
#include "triggers/DoorTrigger.h"

namespace zv {

// A hinged door: turns from its closed local rotation to the open angles along a curve.
class TriggerDoor : public DoorTrigger {
    ZV_COMPONENT(TriggerDoor)
public:
    Vec3 triggerEuler{0, 0, 0};
    float rotationTime = 0.5f;
    AnimationCurve openCurve = AnimationCurve::EaseInOut(0, 0, 1, 1);
    bool playSFX = true;
    bool playHaptic = true;
    // Run-time.
    Quat triggerRotation = math::Identity();
    Quat resetRotation = math::Identity();

    static void DescribeFields(FieldTable<TriggerDoor>& t);

protected:
    float FullTime() const override { return rotationTime; }
    void Pose(float t) override;
    void RecordPose() override;
    void OpenFeedback(bool closedAndStill) override;
};

}  // namespace zv
