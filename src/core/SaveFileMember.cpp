/*
 * Holds the table that ties each save file member to its name in the stream, its field, its check
 * and the place in the game it comes from, and proves that table consistent while compiling. All
 * hands out a view of it, so the code that encodes, decodes, saves and loads walks the same rows
 * in the same order. TableIsSound tests each row by itself, then against the rows before it, and
 * counts the skin arrays; the static_assert turns a bad row into a build error. The game classes
 * are included in full because pointers to their fields cannot be formed from forward
 * declarations.
 */
#include "core/SaveFileMember.h"

#include "core/GameControl.h"
#include "core/LevelManager.h"
#include "ui/SkinManager.h"

#include <array>
#include <string_view>

namespace zv {
namespace {

using Check = SaveFileMember::Check;
using Live = SaveFileMember::Live;
using SkinFlags = SaveFileMember::SkinFlags;
using AppVersion = SaveFileMember::AppVersion;
using RetiredZero = SaveFileMember::RetiredZero;

// Taken from the skin manager's enum, because SaveManager casts these numbers back to it. They
// also index arrays of skinTypeCount entries, so SourceFits refuses one outside that range.
constexpr int alien = static_cast<int>(SkinManager::SkinType::Alien);
constexpr int gun = static_cast<int>(SkinManager::SkinType::Gun);
constexpr int scanner = static_cast<int>(SkinManager::SkinType::Scanner);
// Names for the bool in SkinFlags, so that a row says which of the two arrays it is.
constexpr bool unlocked = true;
constexpr bool claimed = false;
// Marks a live field that LoadLive passes over; ApplyLoaded has to set it by other means. Saving
// copies it like the rest.
constexpr bool loadedByRule = true;

// Moving a row changes the order in which members are written. A row that leaves out the last
// value has addedLater false.
constexpr SaveFileMember members[] = {
    {"versionOnSave", &SaveFile::versionOnSave, Check::None, AppVersion{}},
    // Taken back only from a save of this very version.
    {"lastFunnelNo", &SaveFile::lastFunnelNo, Check::Counter, Live{&LevelManager::chosenFunnel, loadedByRule}},
    // The three progress numbers load together, through the catalogue's own setter.
    {"highestLevel", &SaveFile::highestLevel, Check::Counter, Live{&LevelManager::highestLevelCompleted, loadedByRule}},
    {"totalLevelsCompleted", &SaveFile::totalLevelsCompleted, Check::Counter,
     Live{&LevelManager::totalLevelsCompleted, loadedByRule}},
    {"levelSectionsCompleted", &SaveFile::levelSectionsCompleted, Check::Counter,
     Live{&LevelManager::levelSectionsCompleted, loadedByRule}},
    {"revealGemUsesAcquired", &SaveFile::revealGemUsesAcquired, Check::Counter,
     Live{&GameControl::revealGemUsesAcquired}},
    {"revealGemUsesUsed", &SaveFile::revealGemUsesUsed, Check::Counter, Live{&GameControl::revealGemUsesUsed}},
    {"scanningForGems", &SaveFile::scanningForGems, Check::None, Live{&GameControl::scanningForGems}},
    {"revealingGem", &SaveFile::revealingGem, Check::None, Live{&GameControl::revealingGem}},
    {"alienSkinsUnlocked", &SaveFile::alienSkinsUnlocked, Check::None, SkinFlags{alien, unlocked}},
    {"alienSkinsClaimed", &SaveFile::alienSkinsClaimed, Check::None, SkinFlags{alien, claimed}},
    {"gunSkinsUnlocked", &SaveFile::gunSkinsUnlocked, Check::None, SkinFlags{gun, unlocked}},
    {"gunSkinsClaimed", &SaveFile::gunSkinsClaimed, Check::None, SkinFlags{gun, claimed}},
    {"scannerSkinsUnlocked", &SaveFile::scannerSkinsUnlocked, Check::None, SkinFlags{scanner, unlocked}},
    {"scannerSkinsClaimed", &SaveFile::scannerSkinsClaimed, Check::None, SkinFlags{scanner, claimed}},
    {"nextReward", &SaveFile::nextReward, Check::None, RetiredZero{}},
    {"progressToNextReward", &SaveFile::progressToNextReward, Check::None, RetiredZero{}},
    // Loaded with the skin flags, through the skin manager's own loader.
    {"chosenSkins", &SaveFile::chosenSkins, Check::None, Live{&SkinManager::chosenSkins, loadedByRule}},
    {"collectedCrystals", &SaveFile::collectedCrystals, Check::NoRepeats, Live{&LevelManager::collectedCrystals}},
    {"collectedKeys", &SaveFile::collectedKeys, Check::NoRepeats, Live{&LevelManager::collectedKeys}},
    // The game controller's own, so it loads whether or not there is a skin manager.
    {"alreadyRated", &SaveFile::alreadyRated, Check::None, Live{&GameControl::alreadyRated}},
    {"rvPlacements", &SaveFile::rvPlacements, Check::Counter, Live{&GameControl::rvCount}},
    // Loaded into an array of the longer of the two lengths.
    {"tutorialProgress", &SaveFile::tutorialProgress, Check::StagesNotNegative,
     Live{&GameControl::tutorialProgress, loadedByRule}},
    {"freeRevealGemGiven", &SaveFile::freeRevealGemGiven, Check::Counter, Live{&GameControl::freeRevealGemGiven}},
    {"totalRescued", &SaveFile::totalRescued, Check::Counter, Live{&GameControl::totalRescued}, /*addedLater=*/true},
};

template <class M>
constexpr bool Holds(const SaveFileMember::Field& field) {
    // Asks which pointer type the variant holds, not which member it points to.
    return std::holds_alternative<M SaveFile::*>(field);
}

constexpr bool CheckFits(const SaveFileMember& m) {
    // Without a default branch, compilers can warn when a new Check is not handled here; the
    // return after the switch then refuses its rows.
    switch (m.check) {
        case Check::None:
            return true;
        case Check::Counter:
            return Holds<std::int32_t>(m.field);
        case Check::StagesNotNegative:
        case Check::NoRepeats:
            return Holds<std::optional<std::vector<std::int32_t>>>(m.field);
    }
    return false;
}

constexpr bool SourceFits(const SaveFileMember& m) {
    if (const Live* live = std::get_if<Live>(&m.source)) {
        // Visiting both variants compiles each pairing of live and file pointer types; a pairing
        // without a Fits specialisation gives false. An int field fits an Int32 member, but a bool
        // field does not.
        return std::visit(
            [](auto livePtr, auto filePtr) {
                return SaveFileMember::Fits<decltype(livePtr), decltype(filePtr)>::value;
            },
            live->field, m.field);
    }
    if (const SkinFlags* flags = std::get_if<SkinFlags>(&m.source)) {
        // The range is tested here because TableIsSound uses skinType as an array index right
        // after this check passes.
        return Holds<std::optional<std::vector<bool>>>(m.field) && flags->skinType >= 0 &&
               flags->skinType < SaveFile::skinTypeCount;
    }
    if (std::holds_alternative<AppVersion>(m.source)) return Holds<std::optional<std::string>>(m.field);
    // Only RetiredZero is left, and it is saved as an array holding one 0, so its member must be
    // an Int32 array.
    return Holds<std::optional<std::vector<std::int32_t>>>(m.field);
}

// Every entry's check and source fit its member, names and members are not repeated, and every skin type has
// exactly one unlocked and one claimed array.
consteval bool TableIsSound() {
    std::array<int, SaveFile::skinTypeCount> unlockedArrays{}, claimedArrays{};
    for (std::size_t i = 0; i < std::size(members); ++i) {
        const SaveFileMember& m = members[i];
        if (!CheckFits(m) || !SourceFits(m)) return false;
        for (std::size_t j = 0; j < i; ++j) {
            // The string_view compares the names' characters; two bare const char pointers would
            // compare addresses. Two fields are equal only if they have the same pointer type and
            // point to the same member.
            if (std::string_view(members[j].name) == m.name || members[j].field == m.field) return false;
        }
        if (const SkinFlags* flags = std::get_if<SkinFlags>(&m.source)) {
            ++(flags->unlocked ? unlockedArrays : claimedArrays)[static_cast<std::size_t>(flags->skinType)];
        }
    }
    // With three skin types this asks for six rows. A missing row leaves a count at 0, and a
    // doubled one brings it to 2.
    for (int type = 0; type < SaveFile::skinTypeCount; ++type) {
        if (unlockedArrays[static_cast<std::size_t>(type)] != 1 || claimedArrays[static_cast<std::size_t>(type)] != 1)
            return false;
    }
    return true;
}
static_assert(TableIsSound(), "a save file member's check or source does not fit it, or is repeated");

}  // namespace

// The table has static storage, so the span stays valid for the whole run.
std::span<const SaveFileMember> SaveFileMember::All() { return members; }

}  // namespace zv
