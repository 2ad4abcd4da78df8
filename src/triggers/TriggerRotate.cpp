/*
 * Turns an object a little each frame towards one of two stored rotations. Trigger and
 * ResetTrigger only choose the target and set the rotating flag; Update does the turning and
 * clears the flag on arrival.
 */
#include "triggers/TriggerRotate.h"

#include "platform/data/Fields.h"
#include "platform/engine/Time.h"

namespace zv {

void TriggerRotate::DescribeFields(FieldTable<TriggerRotate>& t) {
    t.Inherit<Triggerable>();
    t.Add("rotateGO", &TriggerRotate::rotateGO)
        .Add("triggerLocalEuler", &TriggerRotate::triggerLocalEuler)
        .Add("rotateSpeed", &TriggerRotate::rotateSpeed);
}

void TriggerRotate::TakeRotations() {
    // Called from Start and from both triggers, so the starting rotation is recorded before the
    // first turn, whichever comes first. With no object, taken stays false and a later call tries
    // again.
    if (taken || !rotateGO) return;
    taken = true;
    startRot = rotateGO->LocalRotation();
    endRot = math::Euler(triggerLocalEuler);
}

void TriggerRotate::Start() { TakeRotations(); }

void TriggerRotate::Trigger() {
    TakeRotations();
    trigger = true;
    rotating = true;
}

void TriggerRotate::ResetTrigger() {
    TakeRotations();
    trigger = false;
    rotating = true;
}

void TriggerRotate::Update() {
    SceneObject* o = rotateGO.Get();
    if (!rotating || !o) return;
    const Quat& target = trigger ? endRot : startRot;
    o->SetLocalRotation(math::RotateTowards(o->LocalRotation(), target, rotateSpeed * Time::DeltaTime()));
    if (math::SameRotation(o->LocalRotation(), target)) {
        // Removes the small difference that the comparison tolerates, then lets Update go idle.
        o->SetLocalRotation(target);
        rotating = false;
    }
}

}  // namespace zv
