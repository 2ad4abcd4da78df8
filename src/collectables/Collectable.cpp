/*
 * Ties an object to the level's scan search: the start sequence waits for a level and registers
 * the object under its section, and collecting it takes it off the level's list again.
 */
#include "collectables/Collectable.h"

#include "platform/data/Fields.h"
#include "platform/engine/SceneObject.h"
#include "session/Constants.h"
#include "session/GameSession.h"
#include "session/Level.h"

namespace zv {

void Collectable::DescribeFields(FieldTable<Collectable>& t) {
    // Derived types take these two in through Inherit, so a renamed field changes their data as
    // well.
    t.Add("mySection", &Collectable::mySection).Add("collectionTime", &Collectable::collectionTime);
}

void Collectable::Collected() {
    collected = true;
    if (Level* level = GameSession::Current().level.Get()) level->RemoveCollectableFromList(this);
}

void Collectable::Start() { StartSequence(StartUp()); }

Sequence Collectable::StartUp() {
    co_await Wait::Until([] { return GameSession::Current().level.Get() != nullptr; });
    Owner()->SetLayer(Constants::layerCollectable);
    GameSession::Current().level.Get()->RegisterCollectable(Owner(), this, mySection);
}

}  // namespace zv
