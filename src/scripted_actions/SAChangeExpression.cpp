/*
 * Waits for the start delay and a ready character, then changes its face once. Nothing restores
 * the old face afterwards, so a later action has to do that.
 */
#include "scripted_actions/SAChangeExpression.h"

#include "platform/data/Fields.h"

namespace zv {

void SAChangeExpression::DescribeFields(FieldTable<SAChangeExpression>& t) {
    t.Inherit<ScriptedAction>();
    t.Add("expression", &SAChangeExpression::expression);
}

Sequence SAChangeExpression::RunScriptedAction(Ref<Character> inCharacter) {
    bool ready = false;
    co_await StartDelayThenReady(inCharacter, &ready);
    Character* character = inCharacter.Get();
    if (!ready || !character) co_return;
    character->ChangeExpression(expression);
}

}  // namespace zv
