/*
 * Waits for the start delay and a ready character, then passes `triggerA` on to choose the
 * trigger; a character lost during the wait ends it quietly.
 */
#include "scripted_actions/SAAnimTrigger.h"

#include "platform/data/Fields.h"

namespace zv {

void SAAnimTrigger::DescribeFields(FieldTable<SAAnimTrigger>& t) {
    t.Inherit<ScriptedAction>();
    t.Add("triggerA", &SAAnimTrigger::triggerA);
}

Sequence SAAnimTrigger::RunScriptedAction(Ref<Character> inCharacter) {
    bool ready = false;
    co_await StartDelayThenReady(inCharacter, &ready);
    Character* character = inCharacter.Get();
    if (!ready || !character) co_return;
    character->SetAnimTrigger(triggerA);
}

}  // namespace zv
