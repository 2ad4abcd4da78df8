#pragma once

#include "scripted_actions/ScriptedAction.h"

namespace zv {

// Sends the character's normal chain on at another index: the end of a looping routine.
class SAChooseNextSA : public ScriptedAction {
    ZV_COMPONENT(SAChooseNextSA)
public:
    int nextScriptableAction = 0;

    Sequence RunScriptedAction(Ref<Character> inCharacter) override;

    static void DescribeFields(FieldTable<SAChooseNextSA>& t);
};

}  // namespace zv
