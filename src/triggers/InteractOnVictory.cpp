/*
 * Ties a list of interactions to the session's victory event for as long as the component is
 * enabled. The listening flag keeps the subscription single and makes enabling and disabling a
 * matched pair, and a component with an empty list removes itself at start.
 */
#include "triggers/InteractOnVictory.h"

#include "platform/data/Fields.h"
#include "platform/engine/Log.h"
#include "session/GameSession.h"
#include "session/Level.h"

namespace zv {

void InteractOnVictory::OnEnable() {
    if (listening) return;
    GameSession::Current().OnVictory.Subscribe(this, &InteractOnVictory::OnVictory);
    listening = true;
}

void InteractOnVictory::Start() {
    if (!interactions.empty()) return;
    Log::Warning("No Interactions Found {0} ({1})", Owner()->Name(), TypeName());
    Destroy(this);
}

void InteractOnVictory::OnDisable() {
    if (!listening) return;
    GameSession::Current().OnVictory.Unsubscribe(this, &InteractOnVictory::OnVictory);
    listening = false;
}

void InteractOnVictory::OnVictory() {
    // Without a loaded level there is no current section to compare, so the victory is ignored.
    // Otherwise the interactions go out in list order.
    Level* level = GameSession::Current().level.Get();
    if (!level || level->currentSection != triggerSection) return;
    for (const InteractPlayer& interaction : interactions) GameSession::Current().Interact(interaction);
}

void InteractOnVictory::DescribeFields(FieldTable<InteractOnVictory>& t) {
    t.Add("triggerSection", &InteractOnVictory::triggerSection).Add("interactions", &InteractOnVictory::interactions);
}

}  // namespace zv
