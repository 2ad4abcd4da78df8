#pragma once

#include "scripted_actions/ScriptedAction.h"

namespace zv {

// The end of an alien's route when the player was too slow: the alien turns on the player and the level
// fails, unless it has already ended.
class SAShootPlayer : public ScriptedAction {
    ZV_COMPONENT(SAShootPlayer)
public:
    Sequence RunScriptedAction(Ref<Character> inCharacter) override;

    static void DescribeFields(FieldTable<SAShootPlayer>& t);
};

}  // namespace zv
