#pragma once

#include "scripted_actions/ScriptedAction.h"

#include <vector>

namespace zv {

// Gives the character another escape chain for its next escape.
class SAChangeEscapeRoute : public ScriptedAction {
    ZV_COMPONENT(SAChangeEscapeRoute)
public:
    std::vector<Ref<ChainStep>> newEscapeRoute;

    Sequence RunScriptedAction(Ref<Character> inCharacter) override;

    static void DescribeFields(FieldTable<SAChangeEscapeRoute>& t);
};

}  // namespace zv
