/*
 * Runs one level from its start to its last section. Characters, shootable objects and
 * collectables are registered under a section number, and hits, counts and lookups then work on
 * the lists of currentSection. A gun hit is resolved from collider to target and handed to the
 * gun. The enemy counts first stop the controls and then start the completion sequence, which
 * plays the section's ending and either moves on to the next section or reports the level as won.
 */
#include "core/LevelControl.h"

#include "characters/Character.h"
#include "characters/Jammer.h"
#include "characters/ShootableObject.h"
#include "collectables/Collectable.h"
#include "collectables/CollectablePowerCrystal.h"
#include "core/GameControl.h"
#include "core/LevelManager.h"
#include "core/SaveFile.h"
#include "platform/data/Fields.h"
#include "platform/data/SceneLoader.h"
#include "platform/data/TemplateAsset.h"
#include "platform/engine/Log.h"
#include "platform/services/Services.h"
#include "session/Constants.h"
#include "session/SectionBoss.h"
#include "ui/UIControl.h"

namespace zv {

using GameMode = GameControl::GameMode;
using InsideType = SkinManager::InsideType;
using Status = Character::Status;

// The strings are the names under which level data sets these members, so renaming one cuts
// existing data off from its member. rescueCounter and sectionCompleteCRRunning are left out: they
// are running state that begins at 0 and -1.
void LevelControl::DescribeFields(FieldTable<LevelControl>& t) {
    t.Add("isActionLevel", &LevelControl::isActionLevel)
        .Add("isBonusLevel", &LevelControl::isBonusLevel)
        .Add("levelCamera", &LevelControl::levelCamera)
        .Add("levelLighting", &LevelControl::levelLighting)
        .Add("levelPlayer", &LevelControl::levelPlayer)
        .Add("levelScanner", &LevelControl::levelScanner)
        .Add("levelGun", &LevelControl::levelGun)
        .Add("changeTool", &LevelControl::changeTool)
        .Add("defaultMoveSpeed", &LevelControl::defaultMoveSpeed)
        .Add("sections", &LevelControl::sections)
        .Add("noZapMoveZone", &LevelControl::noZapMoveZone)
        .Add("displayReward", &LevelControl::displayReward)
        .Add("mapControl", &LevelControl::mapControl)
        .Add("applyPortalLayerVisibility", &LevelControl::applyPortalLayerVisibility)
        .Add("defaultZoneNo", &LevelControl::defaultZoneNo)
        .Add("revealGemsFilter", &LevelControl::revealGemsFilter);
}

// With no sections, SetUpSection returns early and the Register methods turn everything away. The
// error is tied to the sections field so that the message leads to the spot in the data.
void LevelControl::CheckLoaded(ReadContext& ctx) const {
    if (!sections.empty()) return;
    FieldPathScope at(ctx, "sections");
    ctx.Error("a level needs at least one section (with none it can never be won); add a section with its route");
}

void LevelControl::Start() { StartSequence(StartSequenceBody()); }

// A map or reward display that does not (yet) implement the touch input's interface reads as none.
ZonePicker* LevelControl::MapPicker() const { return dynamic_cast<ZonePicker*>(mapControl.Get()); }

OverlayCameraSource* LevelControl::RewardOverlay() const {
    return dynamic_cast<OverlayCameraSource*>(displayReward.Get());
}

ScannerAim* LevelControl::ScannerAiming() const { return levelScanner.Get(); }

// With no LevelManager there is no campaign progress or map to apply, so the level starts at once.
// Otherwise it waits until the manager has made the new scene active, then settles the map and the
// resume section before StartLevel is handed the level.
Sequence LevelControl::StartSequenceBody() {
    if (!GameControl::levelManager) {
        if (GameControl::inst) GameControl::inst->StartLevel(this);
        co_return;
    }
    co_await Wait::Until([] { return LevelManager::SceneLoaded(); });
    LevelManager* catalogue = GameControl::levelManager.Get();
    if (!catalogue) co_return;
    SetUpMap();
    // The saved count is also the index of the section to resume, held to the sections this level
    // has: with 3 sections, a count of 1 resumes at index 1 and a count of 5 at index 2. A bonus
    // level keeps its own currentSection, because the count belongs to the regular level.
    if (!isBonusLevel) currentSection = std::max(0, std::min(catalogue->levelSectionsCompleted, SectionCount() - 1));
    if (GameControl::inst) GameControl::inst->StartLevel(this);
}

// Makes the scene's map the one the chosen funnel asks for. A map whose source template has the
// same name is kept; a different one is destroyed and replaced by a new instance. A funnel without
// a map leaves the existing map in place.
void LevelControl::SetUpMap() {
    LevelManager* catalogue = GameControl::levelManager.Get();
    AssetRef<TemplateAsset> map = catalogue ? catalogue->CampaignMap() : AssetRef<TemplateAsset>();
    const bool current = mapControl && map && mapControl->Owner()->SourceTemplate() == map->Name();
    if (!current && map) {
        if (mapControl) Destroy(mapControl->Owner());
        mapControl = nullptr;
        SceneObject* parent = displayReward ? displayReward->Owner() : nullptr;
        if (SceneObject* made = SceneLoader::Instantiate(*map.Get(), parent))
            mapControl = made->GetComponentInChildren<MapControl>(true);
    }
    if (!mapControl) Log::Warning("Mapcontrol not found");
}

// Brings the level to the state it needs at the start of currentSection. Resuming at index 2 hides
// the characters of sections 0 and 1 and switches off their listed objects, without firing those
// sections' start triggers.
void LevelControl::SetUpSection() {
    for (int i = 0; i < std::min(currentSection, SectionCount()); ++i) {
        for (auto& entry : sections[i].characterList)
            if (entry.character) entry.character->Owner()->SetActive(false);
        for (auto& object : sections[i].deactivateOnStart)
            if (object) object->SetActive(false);
    }
    if (!SectionInRange(currentSection)) return;
    // Copied: a start trigger may change the level's data while it fires.
    const std::vector<InteractPlayer> triggers = sections[currentSection].triggersOnStart;
    for (const InteractPlayer& interaction : triggers) GameControl::Interact(interaction);
    // Runs after the triggers, so an object that a trigger switches on and that is also in this
    // list ends up inactive.
    for (auto& object : sections[currentSection].deactivateOnStart)
        if (object) object->SetActive(false);
}

void LevelControl::RegisterCharacter(std::vector<Ref<SceneObject>> colliderObjects, Character* character,
                                     int sectionNo) {
    if (!SectionInRange(sectionNo)) {
        Log::Info("Section {0} out of range", sectionNo);
        return;
    }
    sections[sectionNo].characterList.push_back({std::move(colliderObjects), character});
    // A character registered after PortalLayerVisibility(false) missed its pass over the lists, so
    // it gets the same two layers here.
    if (applyPortalLayerVisibility && character) {
        character->SetMeshLayer(true, Constants::layerHide);
        character->SetMeshLayer(false, Constants::layerInside);
    }
}

void LevelControl::RegisterShootableObject(std::vector<Ref<SceneObject>> colliderObjects, ShootableObject* object,
                                           int sectionNo) {
    if (!SectionInRange(sectionNo)) {
        Log::Info("Section {0} out of range", sectionNo);
        return;
    }
    sections[sectionNo].shootableObjectList.push_back({std::move(colliderObjects), object});
    // Listeners are told the state of the current section, whichever section the object joined. A
    // jammer registered for a later section therefore does not jam the scanner yet.
    OnJammed.Raise(ScannerJammed());
}

void LevelControl::RegisterCollectable(SceneObject* colliderObject, Collectable* collectable, int sectionNo) {
    if (!SectionInRange(sectionNo)) {
        Log::Info("Section {0} out of range", sectionNo);
        return;
    }
    sections[sectionNo].collectableList.push_back({colliderObject, collectable});
}

Collectable* LevelControl::GetCollectableFromList(SceneObject* colliderObject) const {
    if (!SectionInRange(currentSection) || !colliderObject) return nullptr;
    for (const auto& entry : sections[currentSection].collectableList)
        if (entry.collider && entry.collider.Get() == colliderObject) return entry.collectable.Get();
    return nullptr;
}

void LevelControl::RemoveCollectableFromList(Collectable* collectable) {
    if (!SectionInRange(currentSection) || !collectable) return;
    auto& list = sections[currentSection].collectableList;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->collider && it->collectable.Get() == collectable) {
            list.erase(it);
            return;
        }
}

CollectablePowerCrystal* LevelControl::CheckForCollectablesInSection() const {
    if (GameControl::CheckPowerCrystalCollected(std::nullopt, false)) return nullptr;
    if (!SectionInRange(currentSection)) return nullptr;
    for (const auto& entry : sections[currentSection].collectableList) {
        if (!entry.collider) continue;
        if (auto* crystal = dynamic_cast<CollectablePowerCrystal*>(entry.collectable.Get())) return crystal;
    }
    return nullptr;
}

// Counts enemies in one of two views. For toBeZapped, a target already being shot counts only if
// more than one hit point remains, as the shot under way is taken to use up one. An alien with 1
// hit point that is being shot adds 0 in that view and 1 in the other, where it counts until it is
// Dead.
int LevelControl::CountAliensLeft(bool toBeZapped) const {
    if (!SectionInRange(currentSection)) return 0;
    const Section& section = sections[currentSection];
    int count = 0;
    for (const auto& entry : section.characterList) {
        const Character* c = entry.character.Get();
        if (!c) continue;
        const InsideType type = c->insideType();
        const Status status = c->GetCurrentStatus();
        if (toBeZapped) {
            // In this view a type above Human is judged by its parasite alone: it counts while it
            // carries one that has not been zapped.
            if (type > InsideType::Human) {
                if (c->InsideHasParasite() && !c->InsideParasiteZapped()) ++count;
            } else if (Character::IsAlienType(type)) {
                if (status == Status::BeingShot) {
                    if (c->hitpoints > 1) ++count;
                } else if (status != Status::Dead) {
                    ++count;
                }
            }
        } else if (status != Status::Dead) {
            if (Character::IsAlienType(type) || c->InsideHasParasite()) ++count;
        }
    }
    for (const auto& entry : section.shootableObjectList) {
        const ShootableObject* o = entry.object.Get();
        if (!o || !o->countsAsEnemy) continue;
        if (toBeZapped && o->isBeingShot) {
            if (o->hp > 1) ++count;
        } else if (!o->isDestroyed) {
            ++count;
        }
    }
    return count;
}

// The two views end a section in two steps. With toBeZapped, the last hit already stops the
// controls while the target is still dying, except during a tutorial or gem reveal. Without it,
// zero enemies left starts SectionCompleted.
void LevelControl::CheckAliensLeft(bool toBeZapped) {
    const int left = CountAliensLeft(toBeZapped);
    GameControl* game = GameControl::inst.Get();
    if (toBeZapped) {
        if (UIControl* ui = UIControl::inst.Get()) ui->UpdateAlienCounter(left);
        if (left <= 0 && game && !game->revealingGem && !game->tutorialActive())
            GameControl::SetMode(GameMode::StopControls);
        return;
    }
    // Started at most once per section: several deaths in one frame all land here.
    if (left <= 0 && GameControl::CurrentMode() != GameMode::Finished && sectionCompleteCRRunning != currentSection)
        StartSequence(SectionCompleted());
}

Sequence LevelControl::SectionCompleted() {
    if (UIControl* ui = UIControl::inst.Get()) ui->SetAlienCounter(0);
    // Set before the first wait. The mode turns Finished only further down, so until then this
    // value keeps CheckAliensLeft from starting a second completion.
    sectionCompleteCRRunning = currentSection;

    co_await Wait::While([] { return GameControl::inst && GameControl::inst->tutorialActive(); });

    // A gem still being revealed holds the ending back: the scanner is brought out, the mode
    // returns to Scanning and the sequence waits until the reveal is over.
    if (GameControl::inst && GameControl::inst->revealingGem) {
        if (UIControl* ui = UIControl::inst.Get()) ui->PopUpTransition(ui->findGemToast, 5);
        if (changeTool && changeTool->IsActiveAndEnabled()) {
            SequenceHandle swap = changeTool->StartSequence(changeTool->SwapTools(true));
            co_await swap;
        }
        GameControl::SetMode(GameMode::Scanning);
        co_await Wait::While([] { return GameControl::inst && GameControl::inst->revealingGem; });
    }

    if (UIControl* ui = UIControl::inst.Get()) ui->ShowSmallGemCount(false);
    GameControl::SetMode(GameMode::Finished);

    const int completed = currentSection;
    if (SectionInRange(completed)) {
        if (SectionBoss* king = sections[completed].alienKingScript.Get()) {
            if (king->IsActiveAndEnabled()) {
                SequenceHandle rant = king->StartSequence(king->Rant());
                co_await rant;
            } else {
                Log::Warning("Zozez Evur Script is disabled before rant");
            }
        }
        if (!sections[completed].rescueRoute.empty() && levelPlayer) {
            // MoveRoute gets a pointer into the section's own data, so sections must not be
            // resized while the ride lasts.
            SequenceHandle ride = levelPlayer->StartSequence(levelPlayer->MoveRoute(&sections[completed].rescueRoute));
            co_await ride;
        }
    }

    GameControl::InitialTouch(false);

    GameControl* game = GameControl::inst.Get();
    // With 3 sections, index 2 is the last. Then currentSection stays equal to
    // sectionCompleteCRRunning and SectionsRemain is false; after index 0 it becomes 1 against 0
    // and SectionsRemain is true.
    const bool last = completed >= SectionCount() - 1;
    bool stopHere = false;
    if (game) {
        stopHere = game->stopAfterSection == GameControl::StopAfterSection::Always ||
                   (game->stopAfterSection == GameControl::StopAfterSection::By_Section && SectionInRange(completed) &&
                    sections[completed].stopAfterSection);
    }

    // A level ended early still moves on past the finished section and records it, so the resumed run plays
    // the next section (its enemies are alive) and a restart resumes there too.
    if (!last) {
        currentSection = completed + 1;
        // A bonus level's sections are not the regular level's progress, which the catalogue keeps.
        if (!isBonusLevel && GameControl::levelManager) GameControl::levelManager->SectionCompleted();
    }
    if (last || stopHere) {
        GameControl::LevelOutcome(true);
        co_return;
    }
    if (game) game->RunLevel(0);
}

void LevelControl::GunHit(SceneObject* hitObject, Vec3 hitPoint) {
    (void)hitPoint;
    StartSequence(GunHitSequence(hitObject));
}

// Maps the collider that was hit to its owner in the current section, characters first, and starts
// the gun on it. The body never waits, so the section reference and the raw pointers found here
// are used before other sequences can change the lists. Only an accepted hit gives the heavy tap.
Sequence LevelControl::GunHitSequence(Ref<SceneObject> hitObject) {
    if (!hitObject || !SectionInRange(currentSection)) co_return;
    Section& section = sections[currentSection];
    auto holds = [&](const std::vector<Ref<SceneObject>>& colliders) {
        for (const auto& c : colliders)
            if (c && c.Get() == hitObject.Get()) return true;
        return false;
    };
    Character* character = nullptr;
    for (auto& entry : section.characterList)
        if (entry.character && holds(entry.colliders)) {
            character = entry.character.Get();
            break;
        }
    ShootableObject* object = nullptr;
    if (!character)
        for (auto& entry : section.shootableObjectList)
            if (entry.object && holds(entry.colliders)) {
                object = entry.object.Get();
                break;
            }
    if (!character && !object) {
        if (GameControl::levelManager)
            Log::Warning("{0} : {1}: Character/Jammer not found on list", GameControl::levelManager->CurrentSceneNo(),
                         hitObject->Name());
        else
            Log::Warning("{0}: Character/Jammer not found on list", hitObject->Name());
        co_return;
    }
    if (character && !character->IsZappable()) co_return;
    if (object && (object->isDestroyed || object->isInvulnerable || object->isBeingShot)) co_return;
    Services::Haptics().Play(HapticsService::Effect::HeavyTap);
    if (!levelGun) co_return;
    if (character)
        levelGun->StartShooting(character);
    else
        levelGun->StartShooting(object);
}

void LevelControl::GunMiss(Vec3 missPos) {
    Services::Haptics().Play(HapticsService::Effect::MediumTap);
    if (levelGun) levelGun->StartShooting(missPos);
}

// Swaps between scanner and gun with the controls stopped until the swap is over. Passing true to
// SwapTools selects the scanner, as in SectionCompleted, so a start from a mode other than
// Scanning leads to the scanner.
Sequence LevelControl::SwapTool() {
    const GameMode remembered = GameControl::CurrentMode();
    GameControl::SetMode(GameMode::StopControls);
    if (changeTool) {
        SequenceHandle swap = changeTool->StartSequence(changeTool->SwapTools(remembered != GameMode::Scanning));
        co_await swap;
    }
    // The section can finish during the swap; writing the mode then would bring the controls back
    // in the middle of the ending.
    if (GameControl::CurrentMode() != GameMode::Finished)
        GameControl::SetMode(remembered == GameMode::Scanning ? GameMode::Shooting : GameMode::Scanning);
}

// One undestroyed jammer that is jamming is enough, and jammers of other sections do not count.
bool LevelControl::ScannerJammed() const {
    if (!SectionInRange(currentSection)) return false;
    for (const auto& entry : sections[currentSection].shootableObjectList) {
        const auto* jammer = dynamic_cast<const Jammer*>(entry.object.Get());
        if (jammer && !jammer->isDestroyed && jammer->isJamming) return true;
    }
    return false;
}

void LevelControl::AbducteeRescued() {
    ++rescueCounter;
    // The reminder's count of citizens still to save falls with every rescue; the next save keeps it.
    if (GameControl* game = GameControl::inst.Get()) game->totalRescued = SaveFile::CountUp(game->totalRescued);
    if (UIControl* ui = UIControl::inst.Get(); ui && ui->rescueNumberUpdate)
        ui->rescueNumberUpdate->UpdateText(rescueCounter);
}

void LevelControl::HideAllTools(float delay) {
    if (changeTool) changeTool->HideAll(delay);
}

SceneObject* LevelControl::ToolSwitcherObject() const { return changeTool ? changeTool->Owner() : nullptr; }

float LevelControl::ToolSwapTime() const { return changeTool ? changeTool->swapTime : 0; }

// The flag is stored as well as applied, so that characters registered later follow it in
// RegisterCharacter. Exposed aliens keep the layers they have.
void LevelControl::PortalLayerVisibility(bool throughPortal) {
    applyPortalLayerVisibility = !throughPortal;
    for (auto& section : sections)
        for (auto& entry : section.characterList) {
            Character* c = entry.character.Get();
            if (!c || c->isExposedAlien) continue;
            if (throughPortal) {
                c->SetDefaultMeshLayers();
            } else {
                c->SetMeshLayer(false, Constants::layerInside);
                c->SetMeshLayer(true, Constants::layerHide);
            }
        }
}

// A speed equal to kMinMoveSpeed is replaced as well, not just lower ones. Rescue routes are
// included, and SectionCompleted waits for that ride to end.
void LevelControl::ValidateRouteSpeeds() {
    for (auto& section : sections) {
        for (auto& w : section.waypoints)
            if (w.moveSpeed <= PlayerCharacter::kMinMoveSpeed) w.moveSpeed = defaultMoveSpeed;
        for (auto& w : section.rescueRoute)
            if (w.moveSpeed <= PlayerCharacter::kMinMoveSpeed) w.moveSpeed = defaultMoveSpeed;
    }
}

}  // namespace zv
