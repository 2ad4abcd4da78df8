/*
 * Moves the character to the pose of the object that carries this action. With an effect the move
 * comes 1.2 seconds after the effect is switched on, and the optional start animation 0.6 seconds
 * later.
 */
#include "scripted_actions/SATeleportIn.h"

#include "platform/data/Fields.h"

namespace zv {

void SATeleportIn::DescribeFields(FieldTable<SATeleportIn>& t) {
    t.Inherit<ScriptedAction>();
    t.Add("teleportGO", &SATeleportIn::teleportGO)
        .Add("useStartAnimAfterTeleport", &SATeleportIn::useStartAnimAfterTeleport);
}

Sequence SATeleportIn::RunScriptedAction(Ref<Character> inCharacter) {
    bool ready = false;
    co_await StartDelayThenReady(inCharacter, &ready);
    if (!ready || !inCharacter) co_return;
    // Remembered once, so the second wait still happens if the effect object disappears during the
    // first.
    const bool withEffect = static_cast<bool>(teleportGO);
    if (withEffect) {
        teleportGO->SetActive(true);
        co_await Wait::Seconds(kArriveSeconds).BoundTo(inCharacter);
    }
    Character* character = inCharacter.Get();
    character->SetAnim(Character::Anim::Idle, false);
    character->Owner()->SetPositionAndRotation(Owner()->Position(), Owner()->Rotation());
    if (withEffect) co_await Wait::Seconds(kSettleSeconds).BoundTo(inCharacter);
    if (useStartAnimAfterTeleport) inCharacter->SetAnim(inCharacter->startAnim, false);
}

}  // namespace zv
