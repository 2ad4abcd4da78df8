/*
 * Moves state between the live game objects and the save record. Saving copies the live objects
 * into a SaveSources with LiveSources, turns that into a SaveFile with BuildSaveFile and hands it
 * to SaveStore. Loading takes a record from SaveStore and ApplyLoaded spreads it over the level
 * manager, the skin manager and the game controller. The two directions treat a missing object
 * differently: a save needs all three and is otherwise skipped, while a load fills those that
 * exist and logs the others.
 */
#include "core/SaveManager.h"

#include "core/GameControl.h"
#include "core/LevelManager.h"
#include "core/SaveStore.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "ui/SkinManager.h"

#include <algorithm>

namespace zv {

std::optional<SaveFile> SaveManager::BuildSaveFile(const SaveSources& sources, const std::string& version) {
    // The chain stops at the first part that is absent, so the warning names one part even when
    // several are missing. Past this check all three optionals can be dereferenced.
    const char* missing = !sources.catalogue    ? "level catalogue"
                          : !sources.skins      ? "skin manager"
                          : !sources.controller ? "game controller"
                                                : nullptr;
    if (missing) {
        Log::Warning("Save skipped: no {}", missing);
        return std::nullopt;
    }
    const SaveSources::Catalogue& catalogue = *sources.catalogue;
    const SaveSources::Skins& skins = *sources.skins;
    const SaveSources::Controller& controller = *sources.controller;

    SaveFile file;
    file.versionOnSave = version;
    file.lastFunnelNo = catalogue.chosenFunnel;
    file.highestLevel = catalogue.highestLevelCompleted;
    file.totalLevelsCompleted = catalogue.totalLevelsCompleted;
    file.levelSectionsCompleted = catalogue.levelSectionsCompleted;
    file.revealGemUsesAcquired = controller.revealGemUsesAcquired;
    file.revealGemUsesUsed = controller.revealGemUsesUsed;
    file.scanningForGems = controller.scanningForGems;
    file.revealingGem = controller.revealingGem;
    // Libraries are indexed by skin type: 0 alien, 1 gun, 2 scanner. LiveSources fills them in the
    // same order, so a change in one place needs the same change in the other.
    file.alienSkinsUnlocked = skins.libraries[0].unlocked;
    file.alienSkinsClaimed = skins.libraries[0].claimed;
    file.gunSkinsUnlocked = skins.libraries[1].unlocked;
    file.gunSkinsClaimed = skins.libraries[1].claimed;
    file.scannerSkinsUnlocked = skins.libraries[2].unlocked;
    file.scannerSkinsClaimed = skins.libraries[2].claimed;
    // The reward track is no longer used; other readers still expect one zero in each.
    file.nextReward = std::vector<std::int32_t>{0};
    file.progressToNextReward = std::vector<std::int32_t>{0};
    file.chosenSkins = skins.chosenSkins;
    file.collectedCrystals = catalogue.collectedCrystals;
    file.collectedKeys = catalogue.collectedKeys;
    file.alreadyRated = controller.alreadyRated;
    file.rvPlacements = controller.rvCount;
    file.tutorialProgress = controller.tutorialProgress;
    file.freeRevealGemGiven = controller.freeRevealGemGiven;
    return file;
}

bool SaveManager::SaveSettings(const SaveSources& sources) {
    // The record is built before the data folder is touched, so a save with a missing part neither
    // creates the folder nor reaches the store.
    const std::optional<SaveFile> file = BuildSaveFile(sources, Application::Version());
    if (!file) return false;
    if (!Application::EnsureDataPath()) return false;
    return SaveStore().Save(*file);
}

SaveSources SaveManager::LiveSources() {
    SaveSources sources;
    if (const LevelManager* catalogue = GameControl::levelManager.Get()) {
        // Emplacing the part is what marks it as present. If the live object is gone the optional
        // stays empty, and BuildSaveFile then refuses the save instead of writing zeros over real
        // progress.
        SaveSources::Catalogue& c = sources.catalogue.emplace();
        c.chosenFunnel = catalogue->chosenFunnel;
        c.highestLevelCompleted = catalogue->highestLevelCompleted;
        c.totalLevelsCompleted = catalogue->totalLevelsCompleted;
        c.levelSectionsCompleted = catalogue->levelSectionsCompleted;
        c.collectedCrystals.assign(catalogue->collectedCrystals.begin(), catalogue->collectedCrystals.end());
        c.collectedKeys.assign(catalogue->collectedKeys.begin(), catalogue->collectedKeys.end());
    }
    if (const SkinManager* skinManager = GameControl::skinManager.Get()) {
        SaveSources::Skins& s = sources.skins.emplace();
        for (int type = 0; type < SaveFile::skinTypeCount; ++type) {
            const auto skinType = static_cast<SkinManager::SkinType>(type);
            // The second argument picks the set of flags: true gives the unlocked ones, false the
            // claimed ones.
            s.libraries[type].unlocked = skinManager->SaveUnlocks(skinType, true);
            s.libraries[type].claimed = skinManager->SaveUnlocks(skinType, false);
        }
        s.chosenSkins = std::vector<std::int32_t>(skinManager->chosenSkins.begin(), skinManager->chosenSkins.end());
    }
    if (const GameControl* game = GameControl::inst.Get()) {
        SaveSources::Controller& g = sources.controller.emplace();
        g.revealGemUsesAcquired = game->revealGemUsesAcquired;
        g.revealGemUsesUsed = game->revealGemUsesUsed;
        g.scanningForGems = game->scanningForGems;
        g.revealingGem = game->revealingGem;
        g.alreadyRated = game->alreadyRated;
        g.rvCount = game->rvCount;
        g.tutorialProgress = std::vector<std::int32_t>(game->tutorialProgress.begin(), game->tutorialProgress.end());
        g.freeRevealGemGiven = game->freeRevealGemGiven;
    }
    return sources;
}

bool SaveManager::SaveSettings() { return SaveSettings(LiveSources()); }

void SaveManager::LoadSettings() {
    // Library sizes let the store refuse a chosen skin that its library does not have. Without a
    // skin manager this stays empty, and only negative choices can be told as wrong.
    std::optional<SkinLibrarySizes> skinSizes;
    if (const SkinManager* skinManager = GameControl::skinManager.Get()) {
        SkinLibrarySizes& sizes = skinSizes.emplace();
        for (int type = 0; type < SaveFile::skinTypeCount; ++type)
            sizes[type] = static_cast<int>(skinManager->skinLibrarys[type].skins.size());
    }
    const SaveStore::LoadResult loaded = SaveStore().Load(skinSizes);
    // Without a usable file (or backup) everything keeps its initial value; the store has logged why.
    if (loaded.outcome == SaveStore::Outcome::NoFile || loaded.outcome == SaveStore::Outcome::Defaults) return;
    ApplyLoaded(loaded.saveFile);
}

void SaveManager::ApplyLoaded(const SaveFile& file) {
    if (LevelManager* catalogue = GameControl::levelManager.Get()) {
        // The Int3 takes total levels, then sections, then highest level, which is not the order
        // of the record's members. All three are plain integers, so a swap would compile.
        catalogue->SetLevelSaveInfo(Int3(file.totalLevelsCompleted, file.levelSectionsCompleted, file.highestLevel));
        catalogue->chosenFunnel =
            LoadedFunnel(file, catalogue->chosenFunnel, static_cast<std::int32_t>(catalogue->levelFunnels.size()),
                         Application::Version());
        // A null list leaves the live one alone, whereas an empty list from the file clears it.
        // The same goes for the keys below.
        if (file.collectedCrystals)
            catalogue->collectedCrystals.assign(file.collectedCrystals->begin(), file.collectedCrystals->end());
        if (file.collectedKeys) catalogue->collectedKeys.assign(file.collectedKeys->begin(), file.collectedKeys->end());
    } else {
        Log::Error("Onload levelManager is null");
    }

    if (SkinManager* skinManager = GameControl::skinManager.Get()) {
        // A missing array loads as empty, which leaves that library's flags as they are; so does a missing
        // chosenSkins (the store has already cut a present one to one valid entry per skin type).
        auto flags = [](const std::optional<std::vector<bool>>& saved) { return saved.value_or(std::vector<bool>{}); };
        // With no saved choice the live one is handed back to the skin manager, so the call below
        // changes nothing about it.
        const std::vector<int> chosen = file.chosenSkins
                                            ? std::vector<int>(file.chosenSkins->begin(), file.chosenSkins->end())
                                            : skinManager->chosenSkins;
        // Both groups are in skin type order: alien, gun, scanner. The saved nextReward and
        // progressToNextReward are not passed on; the last two arguments are left empty.
        skinManager->LoadRewardsFromSave(
            {flags(file.alienSkinsUnlocked), flags(file.gunSkinsUnlocked), flags(file.scannerSkinsUnlocked)},
            {flags(file.alienSkinsClaimed), flags(file.gunSkinsClaimed), flags(file.scannerSkinsClaimed)}, chosen, {},
            {});
    } else {
        Log::Error("Onload skinManager is null");
    }

    // The controller comes last, so the early return below skips only its own values; levels and
    // skins have been applied by then.
    GameControl* game = GameControl::inst.Get();
    if (!game) {
        Log::Error("Onload Gamecontrol instance is null");
        return;
    }
    // The rating flag is the game controller's own, so it loads whether or not there is a skin manager.
    game->alreadyRated = file.alreadyRated;
    game->revealGemUsesAcquired = file.revealGemUsesAcquired;
    game->revealGemUsesUsed = file.revealGemUsesUsed;
    game->scanningForGems = file.scanningForGems;
    game->revealingGem = file.revealingGem;
    game->rvCount = file.rvPlacements;
    // The live array is copied before it is assigned to, because its length sets the least length
    // of the result.
    const std::vector<std::int32_t> current(game->tutorialProgress.begin(), game->tutorialProgress.end());
    const std::vector<std::int32_t> progress = LoadedTutorialProgress(current, file);
    game->tutorialProgress.assign(progress.begin(), progress.end());
    game->freeRevealGemGiven = file.freeRevealGemGiven;
}

std::int32_t SaveManager::LoadedFunnel(const SaveFile& file, std::int32_t currentFunnel, std::int32_t funnelCount,
                                       const std::string& runningVersion) {
    // A file with no version counts as coming from another version, so the current funnel stays.
    if (!file.versionOnSave || *file.versionOnSave != runningVersion) return currentFunnel;
    // With 3 funnels, a saved 2 is kept and a saved 3 becomes 0. When there are no funnels every
    // number is out of range and the result is 0.
    return file.lastFunnelNo < 0 || file.lastFunnelNo >= funnelCount ? 0 : file.lastFunnelNo;
}

std::vector<std::int32_t> SaveManager::LoadedTutorialProgress(const std::vector<std::int32_t>& current,
                                                              const SaveFile& file) {
    // A null array counts as length 0, which leaves nothing to copy and gives all zeros.
    const std::size_t saved = file.tutorialProgress ? file.tutorialProgress->size() : 0;
    // Only the length of current is used, not its stages: current {1, 1, 0} with a saved {2} gives
    // {2, 0, 0}. Taking the longer length keeps a slot for stages an older file lacks and loses
    // none from a longer one.
    std::vector<std::int32_t> progress(std::max(current.size(), saved), 0);
    if (saved) std::copy(file.tutorialProgress->begin(), file.tutorialProgress->end(), progress.begin());
    return progress;
}

}  // namespace zv
