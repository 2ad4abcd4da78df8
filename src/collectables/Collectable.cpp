/*
 * Waits for a current level and registers its object there; Collected later takes it off the
 * level's list.
 */
#include "collectables/Collectable.h"

#include "core/GameControl.h"
#include "core/LevelControl.h"
#include "platform/data/Fields.h"

namespace zv {

void Collectable::DescribeFields(FieldTable<Collectable>& t) {
    t.Add("mySection", &Collectable::mySection).Add("collectionTime", &Collectable::collectionTime);
}

void Collectable::Collected() {
    // Set even when there is no level; the power crystal's reveal watches this flag to stop early.
    collected = true;
    if (LevelControl* level = GameControl::CurrentLevel()) level->RemoveCollectableFromList(this);
}

void Collectable::Start() { StartSequence(StartUp()); }

Sequence Collectable::StartUp() {
    co_await Wait::Until([] { return GameControl::CurrentLevel() != nullptr; });
    GameControl::CurrentLevel()->RegisterCollectable(Owner(), this, mySection);
}

}  // namespace zv
