/*
 * Gives DoorTrigger the turning of a hinged door: the rotations it moves between, the pose at a
 * given fraction, and a looping bounce once it has opened. RecordPose must run before Pose or
 * Bounce, since both blend the rotations it stores.
 */
#include "triggers/TruckDoor.h"

#include "platform/data/Fields.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "triggers/DoorFeedback.h"

namespace zv {

void TruckDoor::DescribeFields(FieldTable<TruckDoor>& t) {
    t.Inherit<Triggerable>();
    t.Add("triggerEuler", &TruckDoor::triggerEuler)
        .Add("rotationTime", &TruckDoor::rotationTime)
        .Add("bounceEuler", &TruckDoor::bounceEuler)
        .Add("bounceTime", &TruckDoor::bounceTime)
        .Add("bounceCurve", &TruckDoor::bounceCurve);
}

void TruckDoor::RecordPose() {
    resetRotation = Owner()->LocalRotation();
    triggerRotation = math::Euler(triggerEuler);
    bounceRotation = math::Euler(bounceEuler);
}

void TruckDoor::Pose(float t) { Owner()->SetLocalRotation(math::Slerp(resetRotation, triggerRotation, t)); }

void TruckDoor::OpenFeedback(bool closedAndStill) {
    if (closedAndStill) DoorFeedback::LightTap();
}

void TruckDoor::MotionEnded() {
    if (trigger) StartSequence(Bounce());
}

Sequence TruckDoor::Bounce() {
    float elapsed = 0;
    for (;;) {
        co_await Wait::NextFrame();
        // Closing the door or starting a new motion ends the bounce, so that it does not fight
        // Pose over the same rotation.
        if (!trigger || motionRunning) co_return;
        elapsed += Time::DeltaTime();
        // Wraps the time into 0 to 1: with a bounceTime of 0.5, 1.2 seconds gives 0.2 / 0.5 = 0.4.
        // A bounceTime of zero stays at phase 0 instead of dividing by it.
        const float phase = bounceTime > 0 ? math::Repeat(elapsed, bounceTime) / bounceTime : 0.0f;
        Owner()->SetLocalRotation(math::Slerp(triggerRotation, bounceRotation, bounceCurve.Evaluate(phase)));
    }
}

}  // namespace zv
