/*
 * Places an object in a single step on trigger, with no movement over time, and does nothing when
 * no object is set.
 */
#include "triggers/TriggerSetPosition.h"

#include "platform/data/Fields.h"

namespace zv {

void TriggerSetPosition::DescribeFields(FieldTable<TriggerSetPosition>& t) {
    t.Inherit<Triggerable>();
    t.Add("setObject", &TriggerSetPosition::setObject)
        .Add("local", &TriggerSetPosition::local)
        .Add("setObjectPosition", &TriggerSetPosition::setObjectPosition)
        .Add("setObjectRotation", &TriggerSetPosition::setObjectRotation);
}

void TriggerSetPosition::Trigger() {
    SceneObject* o = setObject.Get();
    if (!o) return;
    // The flag covers both values: position and rotation are read either in the parent's frame or
    // in the world's, never mixed.
    if (local) {
        o->SetLocalPosition(setObjectPosition);
        o->SetLocalEulerAngles(setObjectRotation);
    } else {
        o->SetPositionAndRotation(setObjectPosition, math::Euler(setObjectRotation));
    }
}

}  // namespace zv
