#include "characters/Character.h"

#include "characters/AlienKing.h"
#include "core/Constants.h"
#include "core/GameControl.h"
#include "core/LevelControl.h"
#include "platform/data/Fields.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "scripted_actions/ScriptedAction.h"

namespace zv {

void Character::DescribeFields(FieldTable<Character>& t) {
    t.Add("characterSection", &Character::characterSection)
        .Add("alwaysInvulnerable", &Character::alwaysInvulnerable)
        .Add("hitpoints", &Character::hitpoints)
        .Add("setInsideType", &Character::setInsideType)
        .Add("isExposedAlien", &Character::isExposedAlien)
        .Add("alienKingScript", &Character::alienKingScript)
        .Add("hasParasite", &Character::hasParasite)
        .Add("scriptedNormal", &Character::scriptedNormal)
        .Add("scriptedCower", &Character::scriptedCower)
        .Add("scriptedEscape", &Character::scriptedEscape)
        .Add("scriptedFailEscape", &Character::scriptedFailEscape)
        .Add("scriptedBeingShot", &Character::scriptedBeingShot)
        .Add("scriptedDeath", &Character::scriptedDeath);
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
    co_await Wait::NextFrame();
    StartScriptedActions(scriptedNormal, Status::Default);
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

void Character::SetStatusBeingShot() {
    currentStatus = Status::BeingShot;
    StartScriptedActions(scriptedBeingShot, Status::BeingShot);
}

Sequence Character::SetStatusDead() {
    Log::Info("SetStatusDead");
    currentStatus = Status::Dead;
    // Read now: the death chain may remove the character, and the count must still be taken.
    const bool alien = IsAlien();
    if (!scriptedDeath.empty()) co_await RunScriptedActions(scriptedDeath, Status::Dead);
    if (alien)
        if (LevelControl* level = GameControl::CurrentLevel()) level->CheckAliensLeft(false);
}

SequenceHandle Character::StartScriptedActions(const std::vector<Ref<ScriptedAction>>& scriptedActions,
                                               Status whileStatus) {
    if (scriptedActions.empty()) return {};
    return StartSequence(RunScriptedActions(scriptedActions, whileStatus));
}

void Character::SetNextScriptedAction(int nextAction, Status whileStatus) {
    if (!HasChainSlot(whileStatus)) {
        Log::Error("No scripted chain runs under status {0} on {1}", static_cast<int>(whileStatus), Owner()->Path());
        return;
    }
    if (nextAction < 0) {
        Log::Error("Scripted action index {0} is negative on {1}", nextAction, Owner()->Path());
        return;
    }
    nextScriptedAction[static_cast<size_t>(whileStatus)] = nextAction;
}

Sequence Character::RunScriptedActions(const std::vector<Ref<ScriptedAction>>& scriptedActions, Status whileStatus) {
    if (!HasChainSlot(whileStatus)) {
        Log::Error("No scripted chain runs under status {0} on {1}", static_cast<int>(whileStatus), Owner()->Path());
        co_return;
    }
    // Copied: a caller's list may not outlive the chain. The character is re-checked after every wait,
    // since another component's sequence may be the one awaiting this chain.
    const std::vector<Ref<ScriptedAction>> actions = scriptedActions;
    const Ref<Character> self(this);
    int& position = nextScriptedAction[static_cast<size_t>(whileStatus)];
    const int count = static_cast<int>(actions.size());
    position = 0;
    uint64_t frame = Time::FrameCount();
    int startedThisFrame = 0;
    while (position >= 0 && position < count) {
        const int p = position;
        position = p + 1;
        ScriptedAction* action = actions[static_cast<size_t>(p)].Get();
        if (action) {
            // A loop of actions that all end at once would hold the frame for ever; give it a frame instead.
            if (Time::FrameCount() != frame) {
                frame = Time::FrameCount();
                startedThisFrame = 0;
            }
            if (++startedThisFrame > count) {
                Log::Warning("Scripted chain on {0} looped without waiting; it goes on next frame", Owner()->Path());
                co_await Wait::NextFrame();
                if (!self) co_return;
                frame = Time::FrameCount();
                startedThisFrame = 1;
                action = actions[static_cast<size_t>(p)].Get();
            }
        }
        if (action) {
            SequenceHandle run = action->StartFor(this);
            co_await run;
            if (!self) co_return;
        }
        if (currentStatus == whileStatus) continue;
        if (whileStatus != Status::Default) co_return;
        while (true) {
            co_await Wait::NextFrame();
            if (!self || hitpoints <= 0) co_return;
            if (currentStatus == Status::Default) break;
        }
    }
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
