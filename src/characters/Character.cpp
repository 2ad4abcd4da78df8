#include "characters/Character.h"

#include "characters/AlienKing.h"
#include "core/Constants.h"
#include "core/GameControl.h"
#include "core/LevelControl.h"
#include "platform/data/Fields.h"
#include "platform/engine/Log.h"

namespace zv {

void Character::DescribeFields(FieldTable<Character>& t) {
    t.Add("characterSection", &Character::characterSection)
        .Add("alwaysInvulnerable", &Character::alwaysInvulnerable)
        .Add("hitpoints", &Character::hitpoints)
        .Add("setInsideType", &Character::setInsideType)
        .Add("isExposedAlien", &Character::isExposedAlien)
        .Add("alienKingScript", &Character::alienKingScript)
        .Add("hasParasite", &Character::hasParasite);
}

void Character::Start() { StartSequence(StartUp()); }

Sequence Character::StartUp() {
    co_await Wait::Until([] { return GameControl::CurrentLevel() != nullptr; });
    LevelControl* level = GameControl::CurrentLevel();
    // Its section is already behind the player.
    if (characterSection >= 0 && characterSection < level->currentSection) {
        Destroy(Owner());
        co_return;
    }
    if (alienKingScript) {
        if (level->SectionInRange(characterSection)) level->sections[characterSection].alienKingScript = alienKingScript;
        setInsideType = SkinManager::InsideType::AlienKing;
    }
    if (characterSection >= 0) level->RegisterCharacter(ColliderObjects(), this, characterSection);
    if (!level->applyPortalLayerVisibility) SetDefaultMeshLayers();
}

bool Character::IsZappable() const {
    const bool statusAllows =
        currentStatus == Status::Default || currentStatus == Status::Cowering || currentStatus == Status::Bonus_Action_Stunned;
    return statusAllows && !isInvulnerable;
}

bool Character::RemoveHP() {
    if (alwaysInvulnerable) return false;
    --hitpoints;
    return hitpoints <= 0;
}

std::vector<Ref<SceneObject>> Character::ColliderObjects() const {
    // Until the bodies carry their own hit colliders, the character's object is its collider.
    return {Ref<SceneObject>(Owner())};
}

void Character::SetMeshLayer(bool inside, int layerNo) {
    // The meshes belong to the bodies, which arrive with the character work.
    (void)inside;
    (void)layerNo;
}

void Character::SetDefaultMeshLayers() {}

Sequence Character::SetStatusDead() {
    Log::Info("SetStatusDead");
    currentStatus = Status::Dead;
    if (IsAlien())
        if (LevelControl* level = GameControl::CurrentLevel()) level->CheckAliensLeft(false);
    co_return;
}

Sequence Character::DestroyWithPoof() {
    if (alienKingScript) {
        Log::Warning("You cannot destroy the Zozez Evur");
        co_return;
    }
    co_await Wait::Seconds(0.6);
    Destroy(Owner());
}

}  // namespace zv
