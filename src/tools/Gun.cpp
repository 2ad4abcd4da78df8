#include "tools/Gun.h"

#include "characters/Character.h"
#include "characters/ShootableObject.h"
#include "core/GameControl.h"
#include "core/LevelControl.h"

namespace zv {

void Gun::StartShooting(Character* targetPerson) {
    if (!targetPerson) return;
    LevelControl* level = GameControl::CurrentLevel();
    targetPerson->SetStatusBeingShot();
    if (targetPerson->IsAlien()) {
        if (!targetPerson->alwaysInvulnerable && level) level->CheckAliensLeft(true);
    } else if (!targetPerson->alwaysInvulnerable && GameControl::CurrentMode() != GameControl::GameMode::Finished) {
        GameControl::SetMode(GameControl::GameMode::Finished);
        GameControl::LevelOutcome(false);
        return;
    }
    if (targetPerson->RemoveHP()) {
        targetPerson->StartSequence(targetPerson->SetStatusDead());
    } else {
        targetPerson->SetCurrentStatus(Character::Status::Default);
    }
}

void Gun::StartShooting(ShootableObject* targetObject) {
    if (!targetObject) return;
    if (--targetObject->hp <= 0) targetObject->MarkDestroyed();
}

void Gun::StartShooting(Vec3 missPos) { (void)missPos; }

}  // namespace zv
