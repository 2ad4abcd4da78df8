#pragma once

#include "scripted_actions/ScriptedAction.h"
#include "scripted_actions/TriggerableAction.h"

namespace zv {

// Holds a chain until a character trigger sets `trigger`. The flag is cleared only by the trigger's reset,
// so a run after it was set passes at once.
class SAWaitForTrigger : public ScriptedAction, public TriggerableAction {
    ZV_COMPONENT(SAWaitForTrigger)
public:
    bool trigger = false;

    void TriggerScriptedAction(bool value) override { trigger = value; }
    Sequence RunScriptedAction(Ref<Character> inCharacter) override;

    static void DescribeFields(FieldTable<SAWaitForTrigger>& t);
};

}  // namespace zv
