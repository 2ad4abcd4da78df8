#include "characters/ShootableObject.h"

#include "core/GameControl.h"
#include "core/LevelControl.h"
#include "platform/data/Fields.h"

namespace zv {

void ShootableObject::DescribeFields(FieldTable<ShootableObject>& t) {
    t.Add("mySection", &ShootableObject::mySection)
        .Add("countsAsEnemy", &ShootableObject::countsAsEnemy)
        .Add("hp", &ShootableObject::hp)
        .Add("isInvulnerable", &ShootableObject::isInvulnerable);
}

void ShootableObject::Start() { StartSequence(StartUp()); }

Sequence ShootableObject::StartUp() {
    co_await Wait::Until([] { return GameControl::CurrentLevel() != nullptr; });
    GameControl::CurrentLevel()->RegisterShootableObject({Ref<SceneObject>(Owner())}, this, mySection);
}

void ShootableObject::MarkDestroyed() {
    if (isDestroyed) return;
    isDestroyed = true;
    isBeingShot = false;
    if (LevelControl* level = GameControl::CurrentLevel()) {
        LevelControl::OnJammed.Raise(level->ScannerJammed());
        if (countsAsEnemy) level->CheckAliensLeft(false);
    }
}

}  // namespace zv
