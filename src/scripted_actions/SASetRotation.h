#pragma once

#include "scripted_actions/ScriptedAction.h"

namespace zv {

// Turns the character to a world rotation given in Euler degrees.
class SASetRotation : public ScriptedAction {
    ZV_COMPONENT(SASetRotation)
public:
    Vec3 setRotation{0, 0, 0};

    Sequence RunScriptedAction(Ref<Character> inCharacter) override;

    static void DescribeFields(FieldTable<SASetRotation>& t);
};

}  // namespace zv
