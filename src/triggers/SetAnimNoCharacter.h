#pragma once

#include "characters/Character.h"
#include "platform/engine/Ref.h"
#include "session/Triggerable.h"

namespace zv {

class Animator;

// A figure that is no character (a statue, a poster person) playing the characters' animations: the
// number goes to "AnimInt", and the two that start with a jolt also fire "Trigger_A".
class SetAnimNoCharacter : public Triggerable {
    ZV_COMPONENT(SetAnimNoCharacter)
public:
    Ref<Animator> anim;
    Character::Anim startAnim = Character::Anim::Idle;
    Character::Anim triggerAnim = Character::Anim::Idle;
    Character::Anim resetAnim = Character::Anim::Idle;
    bool resetWhenEnabled = false;

    void OnEnable() override;
    void Start() override;
    void Trigger() override;
    void ResetTrigger() override;

    void SetAnim(Character::Anim value);

    static void DescribeFields(FieldTable<SetAnimNoCharacter>& t);
};

}  // namespace zv
