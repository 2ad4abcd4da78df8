#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zv {

// The record written to the save file, members in stream order; SaveFileMember lists them with their names in
// the file. Strings and arrays are references in the file and may be null there; std::nullopt keeps a null a null
// through a load and a save.
struct SaveFile {
    static constexpr int skinTypeCount = 3;  // alien, gun, scanner: one chosenSkins entry each
    // No play reaches this many levels, sections, gems or adverts; counters stop here in play and are cut to it
    // on load, so the game's arithmetic on them cannot overflow.
    static constexpr std::int32_t counterLimit = 1'000'000;

    // `value` plus `by`, kept within 0..counterLimit.
    static constexpr std::int32_t CountUp(std::int32_t value, std::int32_t by = 1) {
        const std::int64_t sum = static_cast<std::int64_t>(value) + by;
        return static_cast<std::int32_t>(sum < 0 ? 0 : sum > counterLimit ? counterLimit : sum);
    }

    std::optional<std::string> versionOnSave;
    std::int32_t lastFunnelNo = 0;
    std::int32_t highestLevel = 0;
    std::int32_t totalLevelsCompleted = 0;
    std::int32_t levelSectionsCompleted = 0;
    std::int32_t revealGemUsesAcquired = 0;
    std::int32_t revealGemUsesUsed = 0;
    bool scanningForGems = false;
    bool revealingGem = false;
    std::optional<std::vector<bool>> alienSkinsUnlocked;
    std::optional<std::vector<bool>> alienSkinsClaimed;
    std::optional<std::vector<bool>> gunSkinsUnlocked;
    std::optional<std::vector<bool>> gunSkinsClaimed;
    std::optional<std::vector<bool>> scannerSkinsUnlocked;
    std::optional<std::vector<bool>> scannerSkinsClaimed;
    std::optional<std::vector<std::int32_t>> nextReward;
    std::optional<std::vector<std::int32_t>> progressToNextReward;
    std::optional<std::vector<std::int32_t>> chosenSkins;
    std::optional<std::vector<std::int32_t>> collectedCrystals;
    std::optional<std::vector<std::int32_t>> collectedKeys;
    bool alreadyRated = false;
    std::int32_t rvPlacements = 0;
    std::optional<std::vector<std::int32_t>> tutorialProgress = std::vector<std::int32_t>(3, 0);
    std::int32_t freeRevealGemGiven = 0;
    // Citizens rescued over every play; saves from before it was kept have none and count from 0.
    std::int32_t totalRescued = 0;

    bool operator==(const SaveFile&) const = default;
};

// Skins per library, indexed like chosenSkins (alien, gun, scanner).
using SkinLibrarySizes = std::array<int, SaveFile::skinTypeCount>;

// Mends values no save of ours produces, so a damaged or foreign file cannot put the game in a state it does not
// expect; returns one warning per mended member. Negative counters become 0, larger ones than counterLimit that;
// repeated crystals and keys are dropped (first kept); chosenSkins gets one entry per skin type, each a skin of its
// library (else 0; without `skinSizes` only negatives are refused); a skin claimed but not unlocked becomes unlocked.
std::vector<std::string> SanitizeSaveFile(SaveFile& file, const std::optional<SkinLibrarySizes>& skinSizes);

}  // namespace zv
