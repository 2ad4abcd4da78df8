/*
 * Repairs a decoded save record in place and collects a warning for what it changed.
 * SanitizeSaveFile runs small fixers over the record's members; each takes its member by reference
 * and appends to one shared warnings list, so messages come out in the order of the calls. The
 * fixers work on separate members and need no particular order. A null array is passed through as
 * null, except that a claimed skin can bring a null unlock array into being.
 */
#include "core/SaveFile.h"

#include <fmt/ranges.h>

#include <algorithm>
#include <unordered_set>

namespace zv {
namespace {

void ClampNegative(std::int32_t& value, const char* member, std::vector<std::string>& warnings) {
    if (value >= 0) return;
    warnings.push_back(fmt::format("member '{}' is {}, set to 0", member, value));
    value = 0;
}

// The set only tells whether a value came before, while kept is filled in file order, so the first
// of each value holds its place: {3, 5, 3} becomes {3, 5} with 1 dropped.
void DropRepeats(std::optional<std::vector<std::int32_t>>& list, const char* member,
                 std::vector<std::string>& warnings) {
    if (!list) return;
    std::unordered_set<std::int32_t> seen;
    std::vector<std::int32_t> kept;
    for (std::int32_t v : *list) {
        if (seen.insert(v).second) kept.push_back(v);
    }
    if (kept.size() == list->size()) return;
    warnings.push_back(fmt::format("member '{}' repeats entries; {} dropped", member, list->size() - kept.size()));
    *list = std::move(kept);
}

// Claiming a skin always unlocks it, so a claim without the unlock is repaired towards what the player has.
void UnlockClaimed(std::optional<std::vector<bool>>& unlocked, const std::optional<std::vector<bool>>& claimed,
                   const char* unlockedMember, std::vector<std::string>& warnings) {
    if (!claimed) return;
    std::vector<int> fixed;
    for (std::size_t j = 0; j < claimed->size(); ++j) {
        if (!(*claimed)[j]) continue;
        // Reached only for a claimed skin, so a null unlock array stays null when nothing is
        // claimed. Growing to j + 1 fills the gap with false: a claim at index 4 on an array of 2
        // unlocks 4 and leaves 2 and 3 locked.
        if (!unlocked) unlocked.emplace();
        if (unlocked->size() <= j) unlocked->resize(j + 1, false);
        if (!(*unlocked)[j]) {
            (*unlocked)[j] = true;
            fixed.push_back(static_cast<int>(j));
        }
    }
    if (!fixed.empty()) {
        warnings.push_back(fmt::format("member '{}': claimed skins {} were not unlocked, now unlocked",
                                       unlockedMember, fmt::join(fixed, ", ")));
    }
}

void FixChosenSkins(std::optional<std::vector<std::int32_t>>& chosen, const std::optional<SkinLibrarySizes>& sizes,
                    std::vector<std::string>& warnings) {
    // A missing array leaves the live choice as it is on load, which is safe.
    if (!chosen) return;
    if (chosen->size() != SaveFile::skinTypeCount) {
        warnings.push_back(
            fmt::format("member 'chosenSkins' length is {}, expected {}", chosen->size(), SaveFile::skinTypeCount));
        // Cuts extra entries or pads with skin 0, so the loop below can index every skin type.
        chosen->resize(SaveFile::skinTypeCount, 0);
    }
    for (int type = 0; type < SaveFile::skinTypeCount; ++type) {
        // A reference, so the reset below lands in the array. With a library of 4 skins, entries 1
        // to 3 pass and 4 becomes 0; without sizes any positive entry passes.
        std::int32_t& skin = (*chosen)[static_cast<std::size_t>(type)];
        // Skin 0 is every library's default, chosen even before the library is filled.
        const bool valid = skin == 0 || (skin > 0 && (!sizes || skin < (*sizes)[static_cast<std::size_t>(type)]));
        if (valid) continue;
        warnings.push_back(fmt::format("member 'chosenSkins' entry {} is {}, not a skin of that type; set to 0",
                                       type, skin));
        skin = 0;
    }
}

}  // namespace

std::vector<std::string> SanitizeSaveFile(SaveFile& file, const std::optional<SkinLibrarySizes>& skinSizes) {
    std::vector<std::string> warnings;
    ClampNegative(file.lastFunnelNo, "lastFunnelNo", warnings);
    ClampNegative(file.highestLevel, "highestLevel", warnings);
    ClampNegative(file.totalLevelsCompleted, "totalLevelsCompleted", warnings);
    ClampNegative(file.levelSectionsCompleted, "levelSectionsCompleted", warnings);
    ClampNegative(file.revealGemUsesAcquired, "revealGemUsesAcquired", warnings);
    ClampNegative(file.revealGemUsesUsed, "revealGemUsesUsed", warnings);
    ClampNegative(file.rvPlacements, "rvPlacements", warnings);
    ClampNegative(file.freeRevealGemGiven, "freeRevealGemGiven", warnings);
    if (file.tutorialProgress) {
        auto& stages = *file.tutorialProgress;
        // One warning covers the whole array however many stages are negative, unlike chosenSkins,
        // which warns for each bad entry.
        if (std::any_of(stages.begin(), stages.end(), [](std::int32_t s) { return s < 0; })) {
            warnings.push_back("member 'tutorialProgress' has negative stages, set to 0");
            for (std::int32_t& s : stages) s = std::max(s, 0);
        }
    }
    DropRepeats(file.collectedCrystals, "collectedCrystals", warnings);
    DropRepeats(file.collectedKeys, "collectedKeys", warnings);
    UnlockClaimed(file.alienSkinsUnlocked, file.alienSkinsClaimed, "alienSkinsUnlocked", warnings);
    UnlockClaimed(file.gunSkinsUnlocked, file.gunSkinsClaimed, "gunSkinsUnlocked", warnings);
    UnlockClaimed(file.scannerSkinsUnlocked, file.scannerSkinsClaimed, "scannerSkinsUnlocked", warnings);
    FixChosenSkins(file.chosenSkins, skinSizes, warnings);
    return warnings;
}

}  // namespace zv
