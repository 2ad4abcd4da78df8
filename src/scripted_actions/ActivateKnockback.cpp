/*
 * Waits out `startDelay` and then for a ready character before copying one flag onto it. The
 * character is fetched only after both waits, because the reference may have emptied meanwhile;
 * then nothing is set.
 */
#include "scripted_actions/ActivateKnockback.h"

#include "platform/data/Fields.h"

namespace zv {

void ActivateKnockback::DescribeFields(FieldTable<ActivateKnockback>& t) {
    t.Inherit<ScriptedAction>();
    t.Add("suppressKnockback", &ActivateKnockback::suppressKnockback);
}

Sequence ActivateKnockback::RunScriptedAction(Ref<Character> inCharacter) {
    bool ready = false;
    co_await ReadyDelay(inCharacter, startDelay, &ready);
    if (!ready) co_return;
    co_await UntilReady(inCharacter, &ready);
    Character* character = inCharacter.Get();
    if (!ready || !character) co_return;
    character->bonusActionKnockBackSuppressed = suppressKnockback;
}

}  // namespace zv
