#include "triggers/DoorTrigger.h"

#include "platform/engine/Math.h"
#include "platform/engine/Time.h"

#include <algorithm>
#include <cmath>

namespace zv {

void DoorTrigger::RecordClosedPose() {
    // A trigger may come before the door's first frame (a section's start), so whichever is first records it.
    if (recorded) return;
    recorded = true;
    RecordPose();
}

void DoorTrigger::Trigger() {
    RecordClosedPose();
    OpenFeedback(ClosedAndStill());
    trigger = true;
    if (!motionRunning) StartSequence(Motion());
}

void DoorTrigger::ResetTrigger() {
    RecordClosedPose();
    trigger = false;
    if (!motionRunning) StartSequence(Motion());
}

Sequence DoorTrigger::Motion() {
    motionRunning = true;
    for (;;) {
        co_await Wait::NextFrame();
        const float full = FullTime();
        const float target = trigger ? full : 0.0f;
        timer = math::MoveTowards(timer, target, Time::DeltaTime());
        // Frame times summed up and back down leave a rounding crumb that would cost a whole frame.
        if (full <= 0 || std::fabs(timer - target) < 1e-5f) {
            timer = trigger ? std::max(full, 0.0f) : 0.0f;
            Pose(trigger ? 1.0f : 0.0f);
            break;
        }
        Pose(timer / full);
    }
    motionRunning = false;
    MotionEnded();
}

}  // namespace zv
