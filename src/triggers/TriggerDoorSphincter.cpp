/*
 * Opens and closes by scaling its leaves together between two configured scales. Neither end is
 * taken from the scene, so there is no pose to record first, and Pose overwrites whatever scale a
 * leaf had.
 */
#include "triggers/TriggerDoorSphincter.h"

#include "platform/data/Fields.h"
#include "platform/engine/SceneObject.h"
#include "triggers/DoorFeedback.h"

namespace zv {

void TriggerDoorSphincter::DescribeFields(FieldTable<TriggerDoorSphincter>& t) {
    t.Inherit<Triggerable>();
    t.Add("openTime", &TriggerDoorSphincter::openTime)
        .Add("openCurve", &TriggerDoorSphincter::openCurve)
        .Add("closedScale", &TriggerDoorSphincter::closedScale)
        .Add("openScale", &TriggerDoorSphincter::openScale)
        .Add("doors", &TriggerDoorSphincter::doors);
}

// With the default scales only x changes: at t = 0.25 a leaf stands at (0.75, 1, 1).
void TriggerDoorSphincter::Pose(float t) {
    for (const Ref<SceneObject>& leaf : doors)
        if (leaf) leaf->SetLocalScale(math::Lerp(closedScale, openScale, t));
}

void TriggerDoorSphincter::OpenFeedback(bool) {
    DoorFeedback::Play(DoorFeedback::Clip::AlienDoorOpen);
    DoorFeedback::LightTap();
}

}  // namespace zv
