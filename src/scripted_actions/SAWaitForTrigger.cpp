/*
 * Waits out the start delay and the character's readiness, then holds the chain until the trigger
 * flag is set; a stop from the readiness check ends it earlier.
 */
#include "scripted_actions/SAWaitForTrigger.h"

#include "platform/data/Fields.h"

namespace zv {

void SAWaitForTrigger::DescribeFields(FieldTable<SAWaitForTrigger>& t) {
    t.Inherit<ScriptedAction>();
    t.Add("trigger", &SAWaitForTrigger::trigger);
}

Sequence SAWaitForTrigger::RunScriptedAction(Ref<Character> inCharacter) {
    bool ready = false;
    co_await StartDelayThenReady(inCharacter, &ready);
    if (!ready) co_return;
    if (!trigger) co_await Wait::Until([this] { return trigger; });
}

}  // namespace zv
