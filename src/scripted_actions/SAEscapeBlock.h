#pragma once

#include "scripted_actions/ScriptedAction.h"

namespace zv {

// Holds a chain in place for `startDelay` seconds of ready frames; nothing more.
class SAEscapeBlock : public ScriptedAction {
    ZV_COMPONENT(SAEscapeBlock)
public:
    static void DescribeFields(FieldTable<SAEscapeBlock>& t);
};

}  // namespace zv
