#pragma once

#include "scripted_actions/ScriptedAction.h"

namespace zv {

// Holds a chain until the player has started the given section of the current level.
class SAWaitForLevelStart : public ScriptedAction {
    ZV_COMPONENT(SAWaitForLevelStart)
public:
    int section = 0;

    Sequence RunScriptedAction(Ref<Character> inCharacter) override;

    static void DescribeFields(FieldTable<SAWaitForLevelStart>& t);
};

}  // namespace zv
