/*
 * Supplies the hinge's part of a DoorTrigger: its end rotations, the pose between them and the
 * opening feedback. Pose blends what RecordPose stored, so recording has to come first; until then
 * both ends are the identity.
 */
#include "triggers/TriggerDoor.h"

#include "platform/data/Fields.h"
#include "platform/engine/SceneObject.h"
#include "triggers/DoorFeedback.h"

namespace zv {

void TriggerDoor::DescribeFields(FieldTable<TriggerDoor>& t) {
    t.Inherit<Triggerable>();
    t.Add("triggerEuler", &TriggerDoor::triggerEuler)
        .Add("rotationTime", &TriggerDoor::rotationTime)
        .Add("openCurve", &TriggerDoor::openCurve)
        .Add("playSFX", &TriggerDoor::playSFX)
        .Add("playHaptic", &TriggerDoor::playHaptic);
}

void TriggerDoor::RecordPose() {
    resetRotation = Owner()->LocalRotation();
    // The open angles are a local rotation in their own right, not a turn added to the closed one.
    triggerRotation = math::Euler(triggerEuler);
}

void TriggerDoor::Pose(float t) {
    Owner()->SetLocalRotation(math::Slerp(resetRotation, triggerRotation, openCurve.Evaluate(t)));
}

void TriggerDoor::OpenFeedback(bool closedAndStill) {
    if (!closedAndStill) return;
    if (playSFX) DoorFeedback::Play(DoorFeedback::Clip::DoorOpen);
    if (playHaptic) DoorFeedback::LightTap();
}

}  // namespace zv
