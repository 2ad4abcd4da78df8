/*
 * Plays a chosen animation number on an Animator for each event in the object's life: start,
 * trigger, reset and, if asked for, enabling. All of them go through SetAnim, which does nothing
 * when no animator is set.
 */
#include "triggers/SetAnimNoCharacter.h"

#include "platform/animation/controller/Animator.h"
#include "platform/data/Fields.h"
#include "session/Constants.h"

namespace zv {

void SetAnimNoCharacter::DescribeFields(FieldTable<SetAnimNoCharacter>& t) {
    t.Inherit<Triggerable>();
    t.Add("anim", &SetAnimNoCharacter::anim)
        .Add("startAnim", &SetAnimNoCharacter::startAnim)
        .Add("triggerAnim", &SetAnimNoCharacter::triggerAnim)
        .Add("resetAnim", &SetAnimNoCharacter::resetAnim)
        .Add("resetWhenEnabled", &SetAnimNoCharacter::resetWhenEnabled);
}

void SetAnimNoCharacter::SetAnim(Character::Anim value) {
    Animator* animator = anim.Get();
    if (!animator) return;
    // The number goes in before the trigger, so it is already in place when the trigger is raised.
    animator->SetInteger(Constants::animInt, static_cast<int>(value));
    if (value == Character::Anim::Get_Up_Fail || value == Character::Anim::Duck)
        animator->SetTrigger(Constants::triggerA);
}

void SetAnimNoCharacter::OnEnable() {
    // Start applies startAnim just once; this flag brings it back on later enablings too.
    if (resetWhenEnabled) SetAnim(startAnim);
}

void SetAnimNoCharacter::Start() { SetAnim(startAnim); }

void SetAnimNoCharacter::Trigger() { SetAnim(triggerAnim); }

void SetAnimNoCharacter::ResetTrigger() { SetAnim(resetAnim); }

}  // namespace zv
