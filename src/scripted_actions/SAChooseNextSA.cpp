#include "scripted_actions/SAChooseNextSA.h"

#include "platform/data/Fields.h"

namespace zv {

void SAChooseNextSA::DescribeFields(FieldTable<SAChooseNextSA>& t) {
    t.Inherit<ScriptedAction>();
    t.Add("nextScriptableAction", &SAChooseNextSA::nextScriptableAction);
}

Sequence SAChooseNextSA::RunScriptedAction(Ref<Character> inCharacter) {
    bool ready = false;
    co_await StartDelayThenReady(inCharacter, &ready);
    if (!ready) co_return;
    // Always the normal chain, whichever chain holds this action: designers steer normal life from others.
    if (Character* character = inCharacter.Get())
        character->SetNextScriptedAction(nextScriptableAction, Character::Status::Default);
}

}  // namespace zv
