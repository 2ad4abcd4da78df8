#pragma once

#include "scripted_actions/ScriptedAction.h"

namespace zv {

// Fires the character's "Trigger_A", or with `triggerA` off its "Trigger_B".
class SAAnimTrigger : public ScriptedAction {
    ZV_COMPONENT(SAAnimTrigger)
public:
    bool triggerA = false;

    Sequence RunScriptedAction(Ref<Character> inCharacter) override;

    static void DescribeFields(FieldTable<SAAnimTrigger>& t);
};

}  // namespace zv
