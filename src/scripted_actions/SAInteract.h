#pragma once

#include "scripted_actions/ScriptedAction.h"
#include "session/InteractPlayer.h"

#include <vector>

namespace zv {

// Fires level interactions, in order, through the game controller (each at once or after its delay).
class SAInteract : public ScriptedAction {
    ZV_COMPONENT(SAInteract)
public:
    std::vector<InteractPlayer> interactWith;

    Sequence RunScriptedAction(Ref<Character> inCharacter) override;

    static void DescribeFields(FieldTable<SAInteract>& t);
};

}  // namespace zv
