/*
 * Writes one flag on the character after the start delay and the readiness wait. If the character
 * is gone or readiness fails, nothing is written.
 */
#include "scripted_actions/SAModifyQuickDeath.h"

#include "platform/data/Fields.h"

namespace zv {

void SAModifyQuickDeath::DescribeFields(FieldTable<SAModifyQuickDeath>& t) {
    t.Inherit<ScriptedAction>();
    t.Add("changeQuickDeathTo", &SAModifyQuickDeath::changeQuickDeathTo);
}

Sequence SAModifyQuickDeath::RunScriptedAction(Ref<Character> inCharacter) {
    bool ready = false;
    co_await StartDelayThenReady(inCharacter, &ready);
    Character* character = inCharacter.Get();
    if (!ready || !character) co_return;
    character->quickDeath = changeQuickDeathTo;
}

}  // namespace zv
