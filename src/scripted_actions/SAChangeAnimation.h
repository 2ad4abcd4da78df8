/*
 * Declares an action with one setting of its own, the animation to set, which is Idle unless data
 * replaces it.
 */
#pragma once

#include "scripted_actions/ScriptedAction.h"

namespace zv {

// Sets the character's animation.
class SAChangeAnimation : public ScriptedAction {
    ZV_COMPONENT(SAChangeAnimation)
public:
    Character::Anim changeAnim = Character::Anim::Idle;

    Sequence RunScriptedAction(Ref<Character> inCharacter) override;

    static void DescribeFields(FieldTable<SAChangeAnimation>& t);
};

}  // namespace zv
