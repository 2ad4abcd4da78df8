/*
 * After the start delay and readiness check, sets off the character's AlienAttack; on a stop it
 * does nothing.
 */
#include "scripted_actions/SAShootPlayer.h"

#include "platform/data/Fields.h"

namespace zv {

// It has no settings beyond those of the base.
void SAShootPlayer::DescribeFields(FieldTable<SAShootPlayer>& t) { t.Inherit<ScriptedAction>(); }

Sequence SAShootPlayer::RunScriptedAction(Ref<Character> inCharacter) {
    bool ready = false;
    co_await StartDelayThenReady(inCharacter, &ready);
    Character* character = inCharacter.Get();
    if (!ready || !character) co_return;
    character->AlienAttack();
}

}  // namespace zv
