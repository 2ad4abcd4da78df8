/*
 * Once the start delay and readiness check are over, passes the entries of interactWith to the
 * current game session in list order, without waiting between them.
 */
#include "scripted_actions/SAInteract.h"

#include "platform/data/Fields.h"
#include "session/GameSession.h"

namespace zv {

void SAInteract::DescribeFields(FieldTable<SAInteract>& t) {
    t.Inherit<ScriptedAction>();
    t.Add("interactWith", &SAInteract::interactWith);
}

Sequence SAInteract::RunScriptedAction(Ref<Character> inCharacter) {
    bool ready = false;
    co_await StartDelayThenReady(inCharacter, &ready);
    Character* character = inCharacter.Get();
    // The character may have gone during the wait, so nothing fires for it.
    if (!ready || !character) co_return;
    // Copied: an interaction may change this action's list while it fires.
    const std::vector<InteractPlayer> interactions = interactWith;
    for (const InteractPlayer& interaction : interactions) GameSession::Current().Interact(interaction);
}

}  // namespace zv
