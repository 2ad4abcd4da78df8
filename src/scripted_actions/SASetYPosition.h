#pragma once

#include "scripted_actions/ScriptedAction.h"

namespace zv {

// Puts the character at a world height, keeping x and z. Its delay counts ready frames only, and
// with no delay it acts at once, without a readiness check.
class SASetYPosition : public ScriptedAction {
    ZV_COMPONENT(SASetYPosition)
public:
    float yPosition = 0;

    Sequence RunScriptedAction(Ref<Character> inCharacter) override;

    static void DescribeFields(FieldTable<SASetYPosition>& t);
};

}  // namespace zv
