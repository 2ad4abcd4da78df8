/*
 * Waits for the start delay and a ready character, then sets one animation and finishes at once,
 * so the chain does not wait for the animation to play out.
 */
#include "scripted_actions/SAChangeAnimation.h"

#include "platform/data/Fields.h"

namespace zv {

void SAChangeAnimation::DescribeFields(FieldTable<SAChangeAnimation>& t) {
    t.Inherit<ScriptedAction>();
    t.Add("changeAnim", &SAChangeAnimation::changeAnim);
}

Sequence SAChangeAnimation::RunScriptedAction(Ref<Character> inCharacter) {
    bool ready = false;
    co_await StartDelayThenReady(inCharacter, &ready);
    Character* character = inCharacter.Get();
    if (!ready || !character) co_return;
    character->SetAnim(changeAnim, false);
}

}  // namespace zv
