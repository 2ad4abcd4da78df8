#pragma once

#include "platform/data/ComponentRegistry.h"
#include "platform/data/EnumNames.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "ui/SkinManager.h"

#include <array>
#include <vector>

namespace zv {

class AlienKing;
class ScriptedAction;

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
    // The six chains; entries may be empty.
    std::vector<Ref<ScriptedAction>> scriptedNormal;
    std::vector<Ref<ScriptedAction>> scriptedCower;
    std::vector<Ref<ScriptedAction>> scriptedEscape;
    std::vector<Ref<ScriptedAction>> scriptedFailEscape;
    std::vector<Ref<ScriptedAction>> scriptedBeingShot;
    std::vector<Ref<ScriptedAction>> scriptedDeath;
    // Per status Default..Dead: the index of the next action of the chain running under it.
    static constexpr int kChainSlots = 7;
    std::array<int, kChainSlots> nextScriptedAction{};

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

    // Status BeingShot, and the being-shot chain started under it.
    void SetStatusBeingShot();
    Sequence SetStatusDead();
    Sequence DestroyWithPoof();

    // Runs a chain while the character keeps `whileStatus`: the normal chain pauses while the status
    // differs and resumes on Default; any other chain ends once its status is left.
    Sequence RunScriptedActions(const std::vector<Ref<ScriptedAction>>& scriptedActions, Status whileStatus);
    // Starts RunScriptedActions on this character when the chain has entries (not awaited).
    SequenceHandle StartScriptedActions(const std::vector<Ref<ScriptedAction>>& scriptedActions, Status whileStatus);
    // The chain running under `whileStatus` goes on at `nextAction` after its current action. A negative
    // index or a status with no chain slot is refused with an error.
    void SetNextScriptedAction(int nextAction, Status whileStatus);
    static bool HasChainSlot(Status status) { return status >= Status::Default && status <= Status::Dead; }

    static void DescribeFields(FieldTable<Character>& t);

private:
    Sequence StartUp();
};

}  // namespace zv

ZV_ENUM_NAMES(zv::Character::Status, "Default", "Cowering", "Escaping", "Attacking", "Recovering", "BeingShot",
              "Dead", "Bonus_Action_Gloating", "Bonus_Action_Stunned");
