#pragma once

#include "scripted_actions/ScriptedAction.h"

namespace zv {

// Sets the character's animation speed (times its own multiplier).
class SASetAnimSpeed : public ScriptedAction {
    ZV_COMPONENT(SASetAnimSpeed)
public:
    float animSpeed = 6;

    Sequence RunScriptedAction(Ref<Character> inCharacter) override;

    static void DescribeFields(FieldTable<SASetAnimSpeed>& t);
};

}  // namespace zv
