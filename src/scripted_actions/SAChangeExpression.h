/*
 * Declares an action with one setting of its own, the face to put on, which is Frowning unless
 * data gives another.
 */
#pragma once

#include "scripted_actions/ScriptedAction.h"

namespace zv {

// Sets the character's facial expression.
class SAChangeExpression : public ScriptedAction {
    ZV_COMPONENT(SAChangeExpression)
public:
    Character::FacialExpressions expression = Character::FacialExpressions::Frowning;

    Sequence RunScriptedAction(Ref<Character> inCharacter) override;

    static void DescribeFields(FieldTable<SAChangeExpression>& t);
};

}  // namespace zv
