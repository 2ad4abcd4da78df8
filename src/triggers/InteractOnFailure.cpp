#include "triggers/InteractOnFailure.h"

#include "characters/Character.h"
#include "platform/data/Fields.h"
#include "platform/engine/Log.h"
#include "session/GameSession.h"

namespace zv {

void InteractOnFailure::Start() {
    if (interactions.empty()) {
        Log::Warning("No Interactions Found {0} ({1})", Owner()->Name(), TypeName());
        Destroy(this);
        return;
    }
    if (charactersToCheck.empty()) {
        Log::Warning("No Characters To Check {0} ({1})", Owner()->Name(), TypeName());
        Destroy(this);
        return;
    }
    // An empty slot counts as a lost character and fires at the level's first press; that is
    // rarely what the level meant, so it is worth a word while the data is being made.
    for (size_t i = 0; i < charactersToCheck.size(); ++i)
        if (!charactersToCheck[i].WasSet())
            Log::Warning("Empty slot {0} in charactersToCheck of {1} ({2}): fires at the first press", i,
                         Owner()->Name(), TypeName());
}

void InteractOnFailure::Update() {
    if (fired || IsDestroying()) return;
    if (!GameSession::Current().level.Get() || !GameSession::Current().initialTouch) return;
    if (!AnyCharacterLost()) return;
    fired = true;
    for (const InteractPlayer& interaction : interactions) GameSession::Current().Interact(interaction);
    Destroy(this);
}

bool InteractOnFailure::AnyCharacterLost() const {
    for (const Ref<Character>& watched : charactersToCheck) {
        Character* c = watched.Get();
        if (!c || c->GetCurrentStatus() == Character::Status::Dead) return true;
    }
    return false;
}

void InteractOnFailure::DescribeFields(FieldTable<InteractOnFailure>& t) {
    t.Add("interactions", &InteractOnFailure::interactions)
        .Add("charactersToCheck", &InteractOnFailure::charactersToCheck)
        .Add("resetTrigger", &InteractOnFailure::resetTrigger);
}

}  // namespace zv
