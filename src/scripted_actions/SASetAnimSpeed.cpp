/*
 * Applies one speed to the character after the start delay and readiness. It is written once, so a
 * later call that sets the speed replaces it.
 */
#include "scripted_actions/SASetAnimSpeed.h"

#include "platform/data/Fields.h"

namespace zv {

void SASetAnimSpeed::DescribeFields(FieldTable<SASetAnimSpeed>& t) {
    t.Inherit<ScriptedAction>();
    t.Add("animSpeed", &SASetAnimSpeed::animSpeed);
}

Sequence SASetAnimSpeed::RunScriptedAction(Ref<Character> inCharacter) {
    bool ready = false;
    co_await StartDelayThenReady(inCharacter, &ready);
    Character* character = inCharacter.Get();
    if (!ready || !character) co_return;
    character->SetAnimSpeed(animSpeed);
}

}  // namespace zv
