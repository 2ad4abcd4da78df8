#include "core/SaveManager.h"

#include "core/SaveStore.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"

#include <algorithm>

namespace zv {

std::optional<SaveFile> SaveManager::BuildSaveFile(const SaveSources& sources, const std::string& version) {
    const char* missing = !sources.catalogue ? "level catalogue"
                          : !sources.skins   ? "skin manager"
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
    const std::optional<SaveFile> file = BuildSaveFile(sources, Application::Version());
    if (!file) return false;
    if (!Application::EnsureDataPath()) return false;
    return SaveStore().Save(*file);
}

std::int32_t SaveManager::LoadedFunnel(const SaveFile& file, std::int32_t currentFunnel, std::int32_t funnelCount,
                                       const std::string& runningVersion) {
    if (!file.versionOnSave || *file.versionOnSave != runningVersion) return currentFunnel;
    return file.lastFunnelNo < 0 || file.lastFunnelNo >= funnelCount ? 0 : file.lastFunnelNo;
}

std::vector<std::int32_t> SaveManager::LoadedTutorialProgress(const std::vector<std::int32_t>& current,
                                                              const SaveFile& file) {
    const std::size_t saved = file.tutorialProgress ? file.tutorialProgress->size() : 0;
    std::vector<std::int32_t> progress(std::max(current.size(), saved), 0);
    if (saved) std::copy(file.tutorialProgress->begin(), file.tutorialProgress->end(), progress.begin());
    return progress;
}

}  // namespace zv
