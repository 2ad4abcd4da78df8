#pragma once

#include "core/SaveFile.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace zv {

// The live state a save is built from, copied out by whoever owns the level catalogue, the skin manager and the
// game controller. A part left empty means that owner does not exist, and then nothing is saved.
struct SaveSources {
    struct Catalogue {
        std::int32_t chosenFunnel = 0;
        std::int32_t highestLevelCompleted = 0;
        std::int32_t totalLevelsCompleted = 0;
        std::int32_t levelSectionsCompleted = 0;
        std::vector<std::int32_t> collectedCrystals;
        std::vector<std::int32_t> collectedKeys;
    };
    // One entry per skin of a library, in library order; an empty slot is false.
    struct SkinLibrary {
        std::vector<bool> unlocked;
        std::vector<bool> claimed;
    };
    struct Skins {
        std::array<SkinLibrary, SaveFile::skinTypeCount> libraries;  // alien, gun, scanner
        std::optional<std::vector<std::int32_t>> chosenSkins;
    };
    struct Controller {
        std::int32_t revealGemUsesAcquired = 0;
        std::int32_t revealGemUsesUsed = 0;
        bool scanningForGems = false;
        bool revealingGem = false;
        bool alreadyRated = false;
        std::int32_t rvCount = 0;
        std::optional<std::vector<std::int32_t>> tutorialProgress;
        std::int32_t freeRevealGemGiven = 0;
    };

    std::optional<Catalogue> catalogue;
    std::optional<Skins> skins;
    std::optional<Controller> controller;
};

}  // namespace zv
