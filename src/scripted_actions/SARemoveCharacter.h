#pragma once

#include "scripted_actions/ScriptedAction.h"

namespace zv {

// Takes the character out of the level: hidden (it stays, still counted), with its death puff, or at once.
// A removed enemy's section is counted again once it is gone (by the character itself), so removing the
// last one completes the section.
class SARemoveCharacter : public ScriptedAction {
    ZV_COMPONENT(SARemoveCharacter)
public:
    bool withParticles = false;
    bool hide = false;

    Sequence RunScriptedAction(Ref<Character> inCharacter) override;

    static void DescribeFields(FieldTable<SARemoveCharacter>& t);
};

}  // namespace zv
