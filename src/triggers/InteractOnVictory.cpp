/*
 * Listens for the victory event while enabled and passes its interactions to GameControl when the
 * level's current section matches its own. It stays subscribed after firing, so a later matching
 * victory fires them again.
 */
#include "triggers/InteractOnVictory.h"

#include "core/GameControl.h"
#include "core/LevelControl.h"
#include "platform/data/Fields.h"
#include "platform/engine/Log.h"

namespace zv {

void InteractOnVictory::OnEnable() {
    // The listening flag pairs each subscription with one removal; a second subscription could run
    // the handler twice for one victory.
    if (listening) return;
    GameControl::OnVictory.Subscribe(this, &InteractOnVictory::OnVictory);
    listening = true;
}

void InteractOnVictory::Start() {
    if (!interactions.empty()) return;
    Log::Warning("No Interactions Found {0} ({1})", Owner()->Name(), TypeName());
    Destroy(this);
}

void InteractOnVictory::OnDisable() {
    if (!listening) return;
    GameControl::OnVictory.Unsubscribe(this, &InteractOnVictory::OnVictory);
    listening = false;
}

void InteractOnVictory::OnVictory() {
    LevelControl* level = GameControl::CurrentLevel();
    // Without a current level there is no section to compare, so nothing fires.
    if (!level || level->currentSection != triggerSection) return;
    for (const InteractPlayer& interaction : interactions) GameControl::Interact(interaction);
}

void InteractOnVictory::DescribeFields(FieldTable<InteractOnVictory>& t) {
    t.Add("triggerSection", &InteractOnVictory::triggerSection).Add("interactions", &InteractOnVictory::interactions);
}

}  // namespace zv
