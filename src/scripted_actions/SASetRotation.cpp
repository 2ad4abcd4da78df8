/*
 * Turns the character in a single step, without easing, after the start delay. The rotation is
 * absolute, so neither the old facing nor a parent's adds to it.
 */
#include "scripted_actions/SASetRotation.h"

#include "platform/data/Fields.h"

namespace zv {

void SASetRotation::DescribeFields(FieldTable<SASetRotation>& t) {
    t.Inherit<ScriptedAction>();
    t.Add("setRotation", &SASetRotation::setRotation);
}

Sequence SASetRotation::RunScriptedAction(Ref<Character> inCharacter) {
    bool ready = false;
    co_await StartDelayThenReady(inCharacter, &ready);
    Character* character = inCharacter.Get();
    if (!ready || !character) co_return;
    character->Owner()->SetRotation(math::Euler(setRotation));
}

}  // namespace zv
