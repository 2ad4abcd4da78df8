#pragma once

#include "platform/data/ComponentRegistry.h"
#include "platform/data/EnumNames.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "ui/SkinManager.h"

#include <vector>

namespace zv {

class AlienKing;

// A person of a level: a citizen, a disguised alien, the Zozez Evur or an infected citizen. This holds what
// the level flow needs (kind, status, hit points, its section); the bodies, faces, chains and reactions
// come with the character work.
class Character : public Component {
    ZV_COMPONENT(Character)
public:
    enum class Status {
        Default = 0,
        Cowering = 1,
        Escaping = 2,
        Attacking = 3,
        Recovering = 4,
        BeingShot = 5,
        Dead = 6,
        Bonus_Action_Gloating = 7,
        Bonus_Action_Stunned = 8,
    };

    // Negative: not registered with any section.
    int characterSection = 0;
    bool alwaysInvulnerable = false;
    int hitpoints = 1;
    SkinManager::InsideType setInsideType = SkinManager::InsideType::Human;
    bool isExposedAlien = false;
    Ref<AlienKing> alienKingScript;
    Status currentStatus = Status::Default;
    bool isInvulnerable = false;
    // The inside body's parasite, until the bodies arrive: present, and marked zapped.
    bool hasParasite = false;
    bool parasiteZapped = false;

    void Start() override;

    SkinManager::InsideType insideType() const { return setInsideType; }
    static bool IsAlienType(SkinManager::InsideType type) { return type < SkinManager::InsideType::Human; }
    bool IsAlien() const { return IsAlienType(setInsideType); }
    bool IsZappable() const;
    Status GetCurrentStatus() const { return currentStatus; }
    void SetCurrentStatus(Status status) { currentStatus = status; }
    // False without a change for an always-invulnerable character; else true once the hit points are gone.
    bool RemoveHP();
    bool InsideHasParasite() const { return hasParasite; }
    bool InsideParasiteZapped() const { return parasiteZapped; }

    // The objects whose colliders count as hits on this character.
    std::vector<Ref<SceneObject>> ColliderObjects() const;
    void SetMeshLayer(bool inside, int layerNo);
    void SetDefaultMeshLayers();

    Sequence SetStatusDead();
    Sequence DestroyWithPoof();

    static void DescribeFields(FieldTable<Character>& t);

private:
    Sequence StartUp();
};

}  // namespace zv

ZV_ENUM_NAMES(zv::Character::Status, "Default", "Cowering", "Escaping", "Attacking", "Recovering", "BeingShot",
              "Dead", "Bonus_Action_Gloating", "Bonus_Action_Stunned");
