/*
 * Moves the player through the campaign: it turns saved progress and the chosen funnel into a
 * scene to load, and swaps level scenes under a loading cover while its own scene stays up. A load
 * runs as one sequence held in loading, and new requests are refused while it runs. The sequence
 * clears sceneLoaded, unloads the old level if there is one, loads the next and sets sceneLoaded
 * once that scene is active, which is what a level's start waits for. Collected crystals and bonus
 * keys are kept here too.
 */
#include "core/LevelManager.h"

#include "core/GameControl.h"
#include "core/LevelControl.h"
#include "core/SaveFile.h"
#include "core/SaveManager.h"
#include "platform/data/Fields.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/services/TarvessaSDK.h"
#include "ui/SkinManager.h"
#include "ui/UIControl.h"
#include "ui/UINumberUpdateAndAnim.h"

#include <algorithm>

namespace zv {

namespace {

bool Contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

LevelControl* CurrentLevel() { return GameControl::inst ? GameControl::CurrentLevel() : nullptr; }
bool InBonusLevel() {
    LevelControl* level = CurrentLevel();
    return level && level->isBonusLevel;
}
bool InActionLevel() {
    LevelControl* level = CurrentLevel();
    return level && level->isActionLevel;
}

// Shows the loading cover and gives the length of its show transition (0 without an interface).
float ShowLoadingMessage() {
    UIControl* ui = UIControl::inst.Get();
    return ui ? ui->ShowUIElement(ui->loadingMessage) : 0.0f;
}
void HideLoadingMessage() {
    if (UIControl* ui = UIControl::inst.Get()) ui->HideUIElement(ui->loadingMessage);
}

}  // namespace

void LevelManager::Start() { loading = StartSequence(StartSequenceBody()); }

bool LevelManager::SceneLoaded() {
    LevelManager* manager = GameControl::levelManager.Get();
    return manager && manager->sceneLoaded;
}

// After RecordVictory the progress to save is already that of the won level, while the fields keep
// their old values until NextScene applies the win. A game closed in between thus resumes at the
// next level, and continuing does not count the win twice.
Int3 LevelManager::LevelSaveInfo() const {
    if (victoryRecorded) return ProgressAfterWin();
    return Int3(totalLevelsCompleted, levelSectionsCompleted, highestLevelCompleted);
}

// The section count restarts at 0 for the new level, and the highest level stops at the campaign's
// length: with 10 levels, a total of 12 gives a highest of 10.
Int3 LevelManager::ProgressAfterWin() const {
    const int total = SaveFile::CountUp(totalLevelsCompleted);
    return Int3(total, 0, std::min(total, LevelCount()));
}

void LevelManager::RecordVictory() {
    if (victoryRecorded) return;
    victoryRecorded = true;
    Save();
}

void LevelManager::SetLevelSaveInfo(Int3 info) {
    // Progress is never negative; a tampered file must not steer the campaign arithmetic below level 0.
    totalLevelsCompleted = std::max(0, info.x);
    levelSectionsCompleted = std::max(0, info.y);
    highestLevelCompleted = std::max(0, info.z);
    // A total beyond the highest level is accepted only once the whole campaign has been
    // completed. With 10 levels, (7, 1, 5) is cut to a total of 5, while (23, 0, 10) stands.
    // LevelCount reads the chosen funnel, so the funnel has to be set first.
    if (highestLevelCompleted < LevelCount())
        totalLevelsCompleted = std::min(totalLevelsCompleted, highestLevelCompleted);
}

AssetRef<TemplateAsset> LevelManager::CampaignMap() const {
    const LevelFunnel* funnel = Funnel();
    return funnel ? funnel->mapGO : AssetRef<TemplateAsset>();
}

void LevelManager::SetChosenFunnel(int value) {
    chosenFunnel = value < 0 || value >= static_cast<int>(levelFunnels.size()) ? 0 : value;
}

// An empty funnel is reported as none, so a non-null result has at least one level.
const LevelFunnel* LevelManager::Funnel() const {
    if (chosenFunnel < 0 || chosenFunnel >= static_cast<int>(levelFunnels.size())) return nullptr;
    const LevelFunnel& funnel = levelFunnels[chosenFunnel];
    return funnel.sceneNumbers.empty() ? nullptr : &funnel;
}

LevelFunnel* LevelManager::Funnel() { return const_cast<LevelFunnel*>(std::as_const(*this).Funnel()); }

int LevelManager::LevelCount() const {
    const LevelFunnel* funnel = Funnel();
    return funnel ? funnel->levelCount() : 0;
}

int LevelManager::CurrentSceneNo() const {
    const LevelFunnel* funnel = Funnel();
    if (Log::ErrorIf(!funnel, "funnel {0} not found", chosenFunnel)) return -1;
    return funnel->GetSceneNo(currentLevelNo);
}

bool LevelManager::AllLevelsAttempted() const { return highestLevelCompleted >= LevelCount(); }

// Gives the position in bonusLevelLinks of the first link whose regular level is the current one.
// It works inside the bonus level too, as SpecificScene leaves currentLevelNo alone. collectedKeys
// stores these positions, so reordering the links changes what a collected key stands for.
std::optional<int> LevelManager::GetBonusLevelIndex() const {
    const LevelFunnel* funnel = Funnel();
    if (!funnel) return std::nullopt;
    for (size_t i = 0; i < funnel->bonusLevelLinks.size(); ++i)
        if (funnel->bonusLevelLinks[i].y == currentLevelNo) return static_cast<int>(i);
    return std::nullopt;
}

// Completed levels run on past the end and wrap: with 10 levels, 23 gives index 3 and -1 gives
// index 9.
int LevelManager::LevelNoFor(int levelsCompleted) const {
    // Floor-mod: a negative count (a tampered save) still lands inside the campaign.
    return math::FloorMod(levelsCompleted, LevelCount());
}

bool LevelManager::Loading() const { return loading.IsRunning(); }

bool LevelManager::ReloadScene() {
    if (Log::WarningIf(Loading(), "Scene load already in progress, reload refused")) return false;
    loading = StartSequence(Reload());
    return true;
}

bool LevelManager::LoadNextScene() {
    if (Log::WarningIf(Loading(), "Scene load already in progress, next scene refused")) return false;
    // Whether this is a bonus level is settled now, while its LevelControl can still be asked;
    // NextScene unloads it.
    loading = StartSequence(NextScene(InBonusLevel()));
    return true;
}

bool LevelManager::LoadSpecificScene(int sceneNo) {
    if (Log::WarningIf(Loading(), "Scene load already in progress, scene {0} refused", sceneNo)) return false;
    loading = StartSequence(SpecificScene(sceneNo));
    return true;
}

bool LevelManager::LoadTimeZone(int zoneNo) {
    if (Log::WarningIf(Loading(), "Scene load already in progress, time zone {0} refused", zoneNo)) return false;
    // One less than the target, because NextScene adds a win. With 20 levels and 5 to a zone, zone
    // 2 sets 29, which becomes 30 and wraps to level index 10.
    totalLevelsCompleted = LevelCount() + levelsPerZone * zoneNo - 1;
    // A chosen time zone always moves the campaign on, even from a bonus level's start screen.
    loading = StartSequence(NextScene(false));
    return true;
}

void LevelManager::SectionCompleted() {
    // A bonus level has sections of its own; its progress must not move the resume point of the regular
    // level, which the return from the bonus level sets from its link.
    if (!InBonusLevel()) {
        // The count is also the index to resume at, so it stops at the last section: with 3
        // sections it goes 0, 1, 2 and stays at 2.
        int next = levelSectionsCompleted + 1;
        if (LevelControl* level = CurrentLevel()) next = std::min(next, static_cast<int>(level->sections.size()) - 1);
        levelSectionsCompleted = std::max(0, next);
    }
    Save();
}

// Records a reward under one of two kinds of number. A crystal is stored by scene number, looked
// up from a 1-based level number (level 3 is index 2) or from the current level, so it stays tied
// to its scene in a funnel with another order. A bonus level's key is stored by its link position
// instead.
void LevelManager::CollectPowerCrystal(std::optional<int> collectLevel) {
    const LevelFunnel* funnel = Funnel();
    if (Log::ErrorIf(!funnel, "funnel {0} not found", chosenFunnel)) return;
    // A level number given by the caller always names a level's crystal, also inside a bonus level.
    const bool key = !collectLevel && InBonusLevel();
    int number = 0;
    if (collectLevel) {
        const int index = *collectLevel - 1;
        if (index < 0 || index >= funnel->levelCount()) {
            Log::Warning("Crystal of level {0} is out of range", *collectLevel);
            return;
        }
        number = funnel->sceneNumbers[index];
    } else if (key) {
        const std::optional<int> bonus = GetBonusLevelIndex();
        if (!bonus) return;
        number = *bonus;
    } else {
        if (currentLevelNo < 0 || currentLevelNo >= funnel->levelCount()) {
            Log::Error("levelNo {0} is out of range", currentLevelNo);
            return;
        }
        number = funnel->sceneNumbers[currentLevelNo];
    }

    if (key) {
        if (Contains(collectedKeys, number)) return;
        collectedKeys.push_back(number);
        UnlockKeySkins();
        TarvessaSDK::TrackCustomEvent(fmt::format("Bonus Reward Collected {0}", number),
                                      TarvessaSDK::Provider::ProductAnalytics);
    } else {
        if (Contains(collectedCrystals, number)) return;
        collectedCrystals.push_back(number);
        if (InActionLevel())
            TarvessaSDK::TrackCustomEvent(fmt::format("Crystal Collected {0}", CurrentSceneNo()),
                                          TarvessaSDK::Provider::ProductAnalytics);
    }
    UpdateSmallGemCount();
    Save();
}

bool LevelManager::CheckPowerCrystalCollected(std::optional<int> checkLevel, bool isBonus) const {
    // For a bonus, checkLevel is a link position as stored in collectedKeys, not a level number.
    if (isBonus) return checkLevel && Contains(collectedKeys, *checkLevel);
    const LevelFunnel* funnel = Funnel();
    if (!funnel) return false;
    // The same level number space as CollectPowerCrystal, so what is collected for n is seen as collected.
    const int index = checkLevel ? *checkLevel - 1 : currentLevelNo;
    if (index < 0 || index >= funnel->levelCount()) return false;
    return Contains(collectedCrystals, funnel->sceneNumbers[index]);
}

// The range is half-open and may be given in either order: (5, 10) and (10, 5) both cover indices
// 5 to 9, and with 8 levels just 5 to 7. Equal ends mean that one level, where a half-open range
// would be empty.
int LevelManager::CountCollectedPowerCrystals(Int2 levelRange) const {
    const LevelFunnel* funnel = Funnel();
    if (!funnel) return 0;
    const std::vector<int>& scenes = funnel->sceneNumbers;
    if (levelRange.x == levelRange.y) {
        const int x = levelRange.x;
        return x >= 0 && x < funnel->levelCount() && Contains(collectedCrystals, scenes[x]) ? 1 : 0;
    }
    // The map may have more tiles than the funnel has zones: levels past the end have no crystal.
    const int lo = std::max(0, std::min(levelRange.x, levelRange.y));
    const int hi = std::min(funnel->levelCount(), std::max(levelRange.x, levelRange.y));
    if (lo >= hi) return 0;
    const std::vector<int> range(scenes.begin() + lo, scenes.begin() + hi);
    return static_cast<int>(
        std::count_if(collectedCrystals.begin(), collectedCrystals.end(), [&](int c) { return Contains(range, c); }));
}

int LevelManager::CheckedBuildIndex(int buildIndex, int fallback) const {
    if (buildIndex >= firstLevelBuildIndex && buildIndex < Engine::Current().Scenes().SceneCountInBuild())
        return buildIndex;
    Log::Warning("SceneNo out of range {0}", buildIndex);
    return fallback;
}

// Prefers the scene this manager loaded, then an active scene that is a level, then the scene of
// the current level. The later steps matter when loadedLevel is empty, for example after a failed
// load.
Scene* LevelManager::LevelSceneToUnload() const {
    if (Scene* loaded = loadedLevel.Get()) return loaded;
    SceneManager& scenes = Engine::Current().Scenes();
    Scene* active = scenes.ActiveScene();
    if (active && active->BuildIndex() >= firstLevelBuildIndex) return active;
    const LevelFunnel* funnel = Funnel();
    return funnel ? scenes.SceneByBuildIndex(funnel->GetSceneNo(currentLevelNo)) : nullptr;
}

// The load starts before the wait for the cover, so both run side by side. A total of 3 with a
// highest of 5 starts from 5. The cover is left up, since FinishLoad is told not to hide it.
Sequence LevelManager::StartSequenceBody() {
    sceneLoaded = false;
    totalLevelsCompleted = std::max(totalLevelsCompleted, highestLevelCompleted);
    currentLevelNo = LevelNoFor(totalLevelsCompleted);
    const int buildIndex = CheckedBuildIndex(CurrentSceneNo(), firstLevelBuildIndex);
    std::shared_ptr<AsyncOperation> load = Engine::Current().Scenes().LoadSceneAsync(buildIndex, true);
    co_await Wait::Seconds(ShowLoadingMessage());
    co_await FinishLoad(load, false);
}

// Leaves a level for the next one, or a bonus level for its regular level. What is needed from the
// old scene, such as its build index, is read before the unload. A link of (12, 4, 1) means that
// leaving build index 12 leads to level index 4 at section 1, with the totals unchanged.
Sequence LevelManager::NextScene(bool fromBonus) {
    Scene* leaving = LevelSceneToUnload();
    Ref<Scene> toUnload(leaving);
    std::optional<Int3> link;
    // Cleared on every path, so the next level's start cannot pass its wait before the new scene is active.
    sceneLoaded = false;
    if (fromBonus) {
        const int leavingIndex = leaving ? leaving->BuildIndex() : -1;
        if (const LevelFunnel* funnel = Funnel()) {
            for (const Int3& l : funnel->bonusLevelLinks)
                if (l.x == leavingIndex) {
                    link = l;
                    break;
                }
        }
    } else {
        // Also after RecordVictory: the record only changed what was saved, so the level counts once here.
        const Int3 won = ProgressAfterWin();
        totalLevelsCompleted = won.x;
        levelSectionsCompleted = won.y;
        highestLevelCompleted = won.z;
    }
    // Cleared only after a regular win has reached the fields; from here LevelSaveInfo reports
    // those directly.
    victoryRecorded = false;
    co_await MakeMainActive();
    co_await UnloadLevel(toUnload.Get());

    currentLevelNo = LevelNoFor(totalLevelsCompleted);
    int buildIndex = 0;
    if (link) {
        const LevelFunnel* funnel = Funnel();
        buildIndex = funnel ? funnel->GetSceneNo(link->y) : -1;
        // Set before the save, so a game closed now still resumes the regular level where the link says.
        levelSectionsCompleted = link->z;
    } else {
        buildIndex = CurrentSceneNo();
    }
    Save();
    buildIndex = CheckedBuildIndex(buildIndex, firstLevelBuildIndex);
    const std::shared_ptr<AsyncOperation> load = Engine::Current().Scenes().LoadSceneAsync(buildIndex, true);
    co_await FinishLoad(load, true);
}

Sequence LevelManager::Reload() {
    sceneLoaded = false;
    Scene* leaving = LevelSceneToUnload();
    // Reload the scene that is actually up (it may be a fallback scene), not the one the campaign computes.
    const int buildIndex = leaving ? leaving->BuildIndex() : CheckedBuildIndex(CurrentSceneNo(), firstLevelBuildIndex);
    Ref<Scene> toUnload(leaving);
    co_await MakeMainActive();
    co_await UnloadLevel(toUnload.Get());
    const std::shared_ptr<AsyncOperation> load = Engine::Current().Scenes().LoadSceneAsync(buildIndex, true);
    co_await FinishLoad(load, true);
}

// Opens a scene by build index. Progress and currentLevelNo stay as they are, which lets
// GetBonusLevelIndex find the regular level from inside a bonus level.
Sequence LevelManager::SpecificScene(int sceneNo) {
    sceneLoaded = false;
    Ref<Scene> toUnload(LevelSceneToUnload());
    co_await MakeMainActive();
    co_await UnloadLevel(toUnload.Get());
    int buildIndex = sceneNo;
    if (sceneNo <= mainSceneBuildIndex || sceneNo >= Engine::Current().Scenes().SceneCountInBuild()) {
        Log::Warning("SceneNo out of range {0}", sceneNo);
        buildIndex = CheckedBuildIndex(CurrentSceneNo(), firstLevelBuildIndex);
    }
    const std::shared_ptr<AsyncOperation> load = Engine::Current().Scenes().LoadSceneAsync(buildIndex, true);
    co_await FinishLoad(load, true);
}

// Hands the active role to the manager's own scene before the level is unloaded, trying again
// until it is accepted. The wait also ends if that scene is gone.
Sequence LevelManager::MakeMainActive() {
    Ref<Scene> main(Owner()->GetScene());
    co_await Wait::Until([main] { return !main || Engine::Current().Scenes().SetActiveScene(main.Get()); });
}

// Unloading runs while the cover comes up, and the sequence goes on when both are done. A null
// scene skips the unload but still shows the cover.
Sequence LevelManager::UnloadLevel(Scene* scene) {
    std::shared_ptr<AsyncOperation> unload;
    if (scene) unload = Engine::Current().Scenes().UnloadSceneAsync(scene);
    loadedLevel.Reset();
    co_await Wait::Seconds(ShowLoadingMessage());
    if (const AsyncOperation* op = unload.get()) co_await Wait::Until([op] { return op->isDone; });
}

Sequence LevelManager::FinishLoad(const std::shared_ptr<AsyncOperation>& load, bool hideLoadingMessage) {
    // Raw pointers in wait conditions: the caller's local keeps the operation alive, and the conditions stay
    // trivially destructible.
    const AsyncOperation* op = load.get();
    co_await Wait::Until([op] { return op->isDone; });
    // Hidden before the result is checked, so a failed load does not leave the cover up.
    if (hideLoadingMessage) HideLoadingMessage();
    if (!load->succeeded || !load->scene) {
        Log::Error("Level scene {0} failed to load", load->buildIndex);
        co_return;
    }
    Ref<Scene> scene(load->scene);
    co_await Wait::Until([scene] { return !scene || Engine::Current().Scenes().SetActiveScene(scene.Get()); });
    if (!scene) co_return;
    loadedLevel = scene;
    // Comes last, since LevelControl's start passes its wait on this flag and needs the scene to
    // be active. After a failed load it stays false.
    sceneLoaded = true;
}

// A requirement of 0 means that keys do not unlock the skin, so it is left alone. Skins are only
// unlocked here, never locked again.
void LevelManager::UnlockKeySkins() const {
    SkinManager* skins = GameControl::skinManager.Get();
    if (!skins) return;
    const int keys = CountCollectedKeys();
    for (auto& library : skins->skinLibrarys)
        for (auto& skin : library.skins)
            if (skin.keysNeededToUnlock != 0 && skin.keysNeededToUnlock <= keys) skin.unlocked = true;
}

void LevelManager::UpdateSmallGemCount() const {
    UIControl* ui = UIControl::inst.Get();
    if (UINumberUpdateAndAnim* text = ui ? ui->gemCountUIText_Small.Get() : nullptr)
        text->UpdateText(CountCollectedPowerCrystals());
}

void LevelManager::Save() const { SaveManager::SaveSettings(); }

// Only the funnels and the choice among them are described as data; progress comes in through
// SetLevelSaveInfo.
void LevelManager::DescribeFields(FieldTable<LevelManager>& t) {
    t.Add("chosenFunnel", &LevelManager::chosenFunnel).Add("levelFunnels", &LevelManager::levelFunnels);
}

}  // namespace zv
