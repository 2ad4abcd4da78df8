/*
 * Slides its own object in a straight line between two world positions. RecordPose takes both, so
 * it has to come before Pose.
 */
#include "triggers/TriggerDoorGameshow.h"

#include "platform/data/Fields.h"
#include "platform/engine/SceneObject.h"
#include "triggers/DoorFeedback.h"

namespace zv {

void TriggerDoorGameshow::DescribeFields(FieldTable<TriggerDoorGameshow>& t) {
    t.Inherit<Triggerable>();
    t.Add("openTime", &TriggerDoorGameshow::openTime)
        .Add("openCurve", &TriggerDoorGameshow::openCurve)
        .Add("openPosition", &TriggerDoorGameshow::openPosition)
        .Add("playSFX", &TriggerDoorGameshow::playSFX)
        .Add("playHaptic", &TriggerDoorGameshow::playHaptic);
}

void TriggerDoorGameshow::RecordPose() {
    closedWorldPos = Owner()->Position();
    // The offset is along world axes, whatever way the owner is turned: from (2, 3, 0) the default
    // leads to (2, 0.5, 0).
    openWorldPos = closedWorldPos + openPosition;
}

void TriggerDoorGameshow::Pose(float t) { Owner()->SetPosition(math::Lerp(closedWorldPos, openWorldPos, t)); }

// Takes no account of the door's state, unlike TriggerDoor: a call gives feedback even if the door
// wasn't closed and still.
void TriggerDoorGameshow::OpenFeedback(bool) {
    if (playSFX) DoorFeedback::Play(DoorFeedback::Clip::AlienDoorOpen);
    if (playHaptic) DoorFeedback::LightTap();
}

}  // namespace zv
