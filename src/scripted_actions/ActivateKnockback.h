#pragma once

#include "scripted_actions/ScriptedAction.h"

namespace zv {

// Sets whether the bonus reset may knock the character back.
class ActivateKnockback : public ScriptedAction {
    ZV_COMPONENT(ActivateKnockback)
public:
    bool suppressKnockback = false;

    Sequence RunScriptedAction(Ref<Character> inCharacter) override;

    static void DescribeFields(FieldTable<ActivateKnockback>& t);
};

}  // namespace zv
