#pragma once

#include "platform/engine/Sequence.h"
#include "session/Triggerable.h"

namespace zv {

// What every door shares: a wanted state (open or closed), and one motion that runs a timer towards the full
// time or back to 0 and poses the door from the fraction; changing the wanted state mid-way reverses it.
class DoorTrigger : public Triggerable {
public:
    // Run-time: the wanted state is open.
    bool trigger = false;
    bool motionRunning = false;
    float timer = 0;

    void Start() override { RecordClosedPose(); }
    void Trigger() override;
    void ResetTrigger() override;

    // Closed and not moving: the state in which opening gives its feedback.
    bool ClosedAndStill() const { return !trigger && !motionRunning && timer <= 0; }

    static void DescribeFields(FieldTable<DoorTrigger>&) {}

protected:
    virtual float FullTime() const = 0;
    // The door at fraction t of its way open.
    virtual void Pose(float t) = 0;
    virtual void RecordPose() = 0;
    // Played on Trigger(); `closedAndStill` tells how the door stood before.
    virtual void OpenFeedback(bool closedAndStill) = 0;
    virtual void MotionEnded() {}
    void RecordClosedPose();

private:
    Sequence Motion();
    bool recorded = false;
};

}  // namespace zv
