/*
 * Forwards both trigger calls to the one referenced action as a flag, true to release it and false
 * to make it wait again; without an action either call does nothing.
 */
#include "triggers/TriggerCharacter.h"

#include "platform/data/Fields.h"

namespace zv {

void TriggerCharacter::Trigger() {
    if (TriggerableAction* action = actionToTrigger.Get()) action->TriggerScriptedAction(true);
}

void TriggerCharacter::ResetTrigger() {
    if (TriggerableAction* action = actionToTrigger.Get()) action->TriggerScriptedAction(false);
}

void TriggerCharacter::DescribeFields(FieldTable<TriggerCharacter>& t) {
    t.Inherit<Triggerable>();
    t.Add("actionToTrigger", &TriggerCharacter::actionToTrigger);
}

}  // namespace zv
