/*
 * Mends a decoded save in place and returns a warning for what it changed; a record that needs no
 * mending comes back untouched with no warnings. The SaveFileMember table says which check applies
 * to which member, and each pass hands the matching members to a helper. Claimed skins are then
 * matched with unlocked ones by skin type, and the chosen skins are checked last, against the
 * library sizes when the caller knows them.
 */
#include "core/SaveFile.h"

#include "core/SaveFileMember.h"

#include <fmt/ranges.h>

#include <algorithm>
#include <array>
#include <span>
#include <unordered_set>

namespace zv {
namespace {

// Holds a counter within 0 to counterLimit, both ends allowed. The warning is built before the
// assignment so that it shows the old value.
void ClampCounter(std::int32_t& value, const char* member, std::vector<std::string>& warnings) {
    if (value < 0) {
        warnings.push_back(fmt::format("member '{}' is {}, set to 0", member, value));
        value = 0;
    } else if (value > SaveFile::counterLimit) {
        warnings.push_back(fmt::format("member '{}' is {}, more than any play reaches; set to {}", member, value,
                                       SaveFile::counterLimit));
        value = SaveFile::counterLimit;
    }
}

// Gives one warning however many entries are negative, and keeps the length, so each stage stays
// at its index: 2, -1, -3 becomes 2, 0, 0.
void ClampNegativeStages(std::optional<std::vector<std::int32_t>>& stages, const char* member,
                         std::vector<std::string>& warnings) {
    if (!stages || std::none_of(stages->begin(), stages->end(), [](std::int32_t s) { return s < 0; })) return;
    warnings.push_back(fmt::format("member '{}' has negative stages, set to 0", member));
    for (std::int32_t& s : *stages) s = std::max(s, 0);
}

// Keeps the first of each value in the original order: 4, 7, 4, 9, 7 becomes 4, 7, 9 with 2
// dropped.
void DropRepeats(std::optional<std::vector<std::int32_t>>& list, const char* member,
                 std::vector<std::string>& warnings) {
    if (!list) return;
    std::unordered_set<std::int32_t> seen;
    std::vector<std::int32_t> kept;
    for (std::int32_t v : *list) {
        // insert reports false in second for a value already seen.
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
        // The array is created or grown only when a claim needs it, so a missing one stays missing
        // if nothing is claimed. A claim at index 3 with 2 flags stored grows the array to 4, and
        // index 2 stays locked.
        if (!unlocked) unlocked.emplace();
        if (unlocked->size() <= j) unlocked->resize(j + 1, false);
        if (!(*unlocked)[j]) {
            (*unlocked)[j] = true;
            fixed.push_back(static_cast<int>(j));
        }
    }
    if (fixed.empty()) return;
    // A hostile file can claim a million skins: name a few, count the rest, so the warning stays one short line.
    constexpr std::size_t named = 10;
    // A view into fixed, not a copy. With 12 repaired skins it covers the first ten and the text
    // ends in "and 2 more".
    const std::span<const int> shown(fixed.data(), std::min(fixed.size(), named));
    const std::string more = fixed.size() > named ? fmt::format(" and {} more", fixed.size() - named) : "";
    warnings.push_back(fmt::format("member '{}': claimed skins {}{} were not unlocked, now unlocked", unlockedMember,
                                   fmt::join(shown, ", "), more));
}

void FixChosenSkins(std::optional<std::vector<std::int32_t>>& chosen, const std::optional<SkinLibrarySizes>& sizes,
                    std::vector<std::string>& warnings) {
    // A missing array leaves the live choice as it is on load, which is safe.
    if (!chosen) return;
    // The length is put right first because the loop below indexes one entry per skin type.
    // Missing entries become 0 and surplus ones are cut off.
    if (chosen->size() != SaveFile::skinTypeCount) {
        warnings.push_back(
            fmt::format("member 'chosenSkins' length is {}, expected {}", chosen->size(), SaveFile::skinTypeCount));
        chosen->resize(SaveFile::skinTypeCount, 0);
    }
    // With a library of 5 skins, 0 to 4 pass and 5 is reset to 0. Without sizes any index from 0
    // up passes, and only negative ones are reset.
    for (int type = 0; type < SaveFile::skinTypeCount; ++type) {
        std::int32_t& skin = (*chosen)[static_cast<std::size_t>(type)];
        // Skin 0 is every library's default, chosen even before the library is filled.
        const bool valid = skin == 0 || (skin > 0 && (!sizes || skin < (*sizes)[static_cast<std::size_t>(type)]));
        if (valid) continue;
        warnings.push_back(
            fmt::format("member 'chosenSkins' entry {} is {}, not a skin of that type; set to 0", type, skin));
        skin = 0;
    }
}

}  // namespace

std::vector<std::string> SanitizeSaveFile(SaveFile& file, const std::optional<SkinLibrarySizes>& skinSizes) {
    using Check = SaveFileMember::Check;
    using Ints = std::optional<std::vector<std::int32_t>>;
    using Bools = std::optional<std::vector<bool>>;
    std::vector<std::string> warnings;
    // One pass per kind of mending, so the warnings come grouped by kind.
    for (const SaveFileMember& m : SaveFileMember::All()) {
        // The pointer is null when the member holds another type, so a member is mended only if
        // both its check and its type fit.
        auto* counter = m.In<std::int32_t>(file);
        if (m.check == Check::Counter && counter) ClampCounter(*counter, m.name, warnings);
    }
    for (const SaveFileMember& m : SaveFileMember::All()) {
        auto* stages = m.In<Ints>(file);
        if (m.check == Check::StagesNotNegative && stages) ClampNegativeStages(*stages, m.name, warnings);
    }
    for (const SaveFileMember& m : SaveFileMember::All()) {
        auto* list = m.In<Ints>(file);
        if (m.check == Check::NoRepeats && list) DropRepeats(*list, m.name, warnings);
    }
    // Gathers the two flag arrays of each skin type from wherever they stand in the table. The
    // loop below follows both pointers without a test, so a new skin type needs an unlocked and a
    // claimed row.
    std::array<const SaveFileMember*, SaveFile::skinTypeCount> unlocked{}, claimed{};
    for (const SaveFileMember& m : SaveFileMember::All()) {
        if (const auto* flags = std::get_if<SaveFileMember::SkinFlags>(&m.source))
            (flags->unlocked ? unlocked : claimed)[static_cast<std::size_t>(flags->skinType)] = &m;
    }
    // The table is checked to hold one Boolean array of each kind per skin type.
    for (std::size_t type = 0; type < unlocked.size(); ++type) {
        UnlockClaimed(*unlocked[type]->In<Bools>(file), *claimed[type]->In<Bools>(file), unlocked[type]->name,
                      warnings);
    }
    FixChosenSkins(file.chosenSkins, skinSizes, warnings);
    return warnings;
}

}  // namespace zv
