#pragma once

#include "platform/animation/AnimationCurve.h"
#include "platform/engine/Math.h"
#include "triggers/DoorTrigger.h"

namespace zv {

// A hinged door that swings open and then keeps bouncing on its hinge while it stays open.
class TruckDoor : public DoorTrigger {
    ZV_COMPONENT(TruckDoor)
public:
    Vec3 triggerEuler{0, 0, 0};
    float rotationTime = 0.5f;
    Vec3 bounceEuler{0, 0, 0};
    float bounceTime = 0.5f;
    AnimationCurve bounceCurve;
    // Run-time.
    Quat triggerRotation = math::Identity();
    Quat resetRotation = math::Identity();
    Quat bounceRotation = math::Identity();

    static void DescribeFields(FieldTable<TruckDoor>& t);

protected:
    float FullTime() const override { return rotationTime; }
    void Pose(float t) override;
    void RecordPose() override;
    void OpenFeedback(bool closedAndStill) override;
    void MotionEnded() override;

private:
    Sequence Bounce();
};

}  // namespace zv
