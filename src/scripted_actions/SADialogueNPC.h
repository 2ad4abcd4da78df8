#pragma once

#include "characters/Dialogue.h"
#include "scripted_actions/ScriptedAction.h"
#include "session/Triggerable.h"

#include <string>
#include <vector>

namespace zv {

class ReadContext;

// A person who talks to the player: the tools are put away, the lines are spoken on the speech panel and
// tapped through, then the tools come back and a trigger may fire.
class SADialogueNPC : public ScriptedAction {
    ZV_COMPONENT(SADialogueNPC)
public:
    std::string nameNPC = "The Boss";
    std::vector<Dialogue> rant;
    Ref<Triggerable> triggerOnFinish;
    Character::Anim endAnimation = Character::Anim::LookAround;
    Character::FacialExpressions endExpression = Character::FacialExpressions::Frowning;

    Sequence RunScriptedAction(Ref<Character> inCharacter) override;

    void CheckLoaded(ReadContext& ctx) const;
    static void DescribeFields(FieldTable<SADialogueNPC>& t);
};

}  // namespace zv
