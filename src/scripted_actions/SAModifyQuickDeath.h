#pragma once

#include "scripted_actions/ScriptedAction.h"

namespace zv {

// Sets whether the character's next fatal zap skips the knock-back.
class SAModifyQuickDeath : public ScriptedAction {
    ZV_COMPONENT(SAModifyQuickDeath)
public:
    bool changeQuickDeathTo = true;

    Sequence RunScriptedAction(Ref<Character> inCharacter) override;

    static void DescribeFields(FieldTable<SAModifyQuickDeath>& t);
};

}  // namespace zv
