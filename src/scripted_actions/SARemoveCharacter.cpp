/*
 * Waits for readiness, then takes one of three ways out for the character: moved to the hidden
 * layer, destroyed with a poof, or destroyed directly.
 */
#include "scripted_actions/SARemoveCharacter.h"

#include "platform/data/Fields.h"
#include "session/Constants.h"

namespace zv {

void SARemoveCharacter::DescribeFields(FieldTable<SARemoveCharacter>& t) {
    t.Inherit<ScriptedAction>();
    t.Add("withParticles", &SARemoveCharacter::withParticles).Add("hide", &SARemoveCharacter::hide);
}

Sequence SARemoveCharacter::RunScriptedAction(Ref<Character> inCharacter) {
    bool ready = false;
    co_await StartDelayThenReady(inCharacter, &ready);
    Character* character = inCharacter.Get();
    if (!ready || !character) co_return;
    // Hiding wins when both flags are set, and the object is then not destroyed.
    if (hide) {
        character->SetMeshLayer(true, Constants::layerHide);
        character->SetMeshLayer(false, Constants::layerHide);
    } else if (withParticles) {
        // Started on the character and not awaited, so this action ends without waiting for the
        // poof.
        character->StartSequence(character->DestroyWithPoof());
    } else {
        Destroy(character->Owner());
    }
}

}  // namespace zv
