/*
 * Checks how SanitizeSaveFile repairs a SaveFile in place and reports each repair as a line of
 * text. Table rows damage a sample save, and the repaired record and the returned warnings must
 * both match exactly. The remaining tests cover the length of a warning, the saturating CountUp,
 * and records that must come through unchanged.
 */
#include "core/SaveFile.h"

#include "SaveTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace zv {
namespace {

using Ints = std::vector<std::int32_t>;
using Bools = std::vector<bool>;

// One row of the table. Both functions edit the same members: damage spoils a fresh sample save,
// and mended turns a copy of that spoiled save into the expected result, so a change the sanitizer
// makes to any other compared member shows up as a difference.
struct Case {
    const char* name;
    std::function<void(SaveFile&)> damage;
    std::function<void(SaveFile&)> mended;  // what the damaged record becomes
    // Compared as a whole vector, so the order of the warnings counts as well as their wording.
    std::vector<std::string> warnings;
};

// Entry i of chosenSkins must be below the i-th size: 0 to 3, then 0 or 1, then 0 to 2.
const SkinLibrarySizes sizes{4, 2, 3};

TEST(SaveSanitize, MendsEachKindOfBadValueAndSaysWhat) {
    const std::vector<Case> cases = {
        {"negative counters",
         [](SaveFile& f) {
             f.highestLevel = -3;
             f.rvPlacements = -1;
         },
         [](SaveFile& f) {
             f.highestLevel = 0;
             f.rvPlacements = 0;
         },
         {"member 'highestLevel' is -3, set to 0", "member 'rvPlacements' is -1, set to 0"}},
        // One more win on the top value of an Int32 would overflow; the bound leaves room for any play.
        {"counters beyond any play",
         [](SaveFile& f) {
             f.totalLevelsCompleted = 2147483647;
             f.revealGemUsesAcquired = SaveFile::counterLimit + 1;
             // The limit is inclusive: this value gets no warning and is kept, while the one above
             // it, at limit + 1, is cut back.
             f.freeRevealGemGiven = SaveFile::counterLimit;
         },
         [](SaveFile& f) {
             f.totalLevelsCompleted = f.revealGemUsesAcquired = f.freeRevealGemGiven = SaveFile::counterLimit;
         },
         {"member 'totalLevelsCompleted' is 2147483647, more than any play reaches; set to 1000000",
          "member 'revealGemUsesAcquired' is 1000001, more than any play reaches; set to 1000000"}},
        {"negative tutorial stage",
         [](SaveFile& f) {
             // Two good stages surround the bad one to show that the repair is per entry and the
             // list keeps its length.
             f.tutorialProgress = Ints{2, -5, 1};
         },
         [](SaveFile& f) {
             f.tutorialProgress = Ints{2, 0, 1};
         },
         {"member 'tutorialProgress' has negative stages, set to 0"}},
        {"repeated crystals and keys",
         [](SaveFile& f) {
             // The first occurrence of each value stays in its place, so 5, 3, 5, 9, 3 becomes 5,
             // 3, 9 and the count dropped is 2. Sorting the list to find repeats would fail here.
             f.collectedCrystals = Ints{5, 3, 5, 9, 3};
             f.collectedKeys = Ints{1, 1};
         },
         [](SaveFile& f) {
             f.collectedCrystals = Ints{5, 3, 9};
             f.collectedKeys = Ints{1};
         },
         {"member 'collectedCrystals' repeats entries; 2 dropped",
          "member 'collectedKeys' repeats entries; 1 dropped"}},
        {"chosenSkins too short",
         [](SaveFile& f) { f.chosenSkins = Ints{3}; },
         [](SaveFile& f) {
             f.chosenSkins = Ints{3, 0, 0};
         },
         {"member 'chosenSkins' length is 1, expected 3"}},
        {"chosenSkins too long, one out of range",
         [](SaveFile& f) {
             // The length is mended first, so the 7 is cut off without a warning of its own. The
             // value 2 is then refused at entry 1, where the size is 2, but accepted at entry 2,
             // where the size is 3.
             f.chosenSkins = Ints{1, 2, 2, 7};
         },
         [](SaveFile& f) {
             f.chosenSkins = Ints{1, 0, 2};
         },
         {"member 'chosenSkins' length is 4, expected 3",
          "member 'chosenSkins' entry 1 is 2, not a skin of that type; set to 0"}},
        {"chosenSkins negative",
         [](SaveFile& f) {
             f.chosenSkins = Ints{0, 1, -1};
         },
         [](SaveFile& f) {
             f.chosenSkins = Ints{0, 1, 0};
         },
         {"member 'chosenSkins' entry 2 is -1, not a skin of that type; set to 0"}},
        {"claimed but not unlocked",
         [](SaveFile& f) {
             // The claimed list for the gun comes from the sample save, so this row depends on
             // skin 1 being claimed there.
             f.gunSkinsUnlocked = Bools{true, false};
             // An absent unlocked list is created from the claimed one, not skipped.
             f.scannerSkinsUnlocked.reset();
             f.scannerSkinsClaimed = Bools{false, false, true};
         },
         [](SaveFile& f) {
             f.gunSkinsUnlocked = Bools{true, true};
             f.scannerSkinsUnlocked = Bools{false, false, true};
             f.scannerSkinsClaimed = Bools{false, false, true};
         },
         {"member 'gunSkinsUnlocked': claimed skins 1 were not unlocked, now unlocked",
          "member 'scannerSkinsUnlocked': claimed skins 2 were not unlocked, now unlocked"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveFile damaged = test::SampleSave();
        c.damage(damaged);
        // Copied before the sanitizer runs, because that call rewrites damaged.
        SaveFile expected = damaged;
        c.mended(expected);
        EXPECT_EQ(SanitizeSaveFile(damaged, sizes), c.warnings);
        EXPECT_EQ(damaged, expected);
    }
}

// A hostile file claims a million skins: the one warning names a few and counts the rest.
TEST(SaveSanitize, AWarningAboutAHugeArrayStaysOneShortLine) {
    SaveFile f = test::SampleSave();
    f.alienSkinsUnlocked = Bools{};
    // Ten indices are named, which leaves 1000000 - 10 = 999990 for the count.
    f.alienSkinsClaimed = Bools(1'000'000, true);
    const std::vector<std::string> warnings = SanitizeSaveFile(f, sizes);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0],
              "member 'alienSkinsUnlocked': claimed skins 0, 1, 2, 3, 4, 5, 6, 7, 8, 9 and 999990 more "
              "were not unlocked, now unlocked");
    EXPECT_EQ(f.alienSkinsUnlocked, f.alienSkinsClaimed);
}

TEST(SaveSanitize, CountersStopAtTheLimitInPlay) {
    struct Case {
        std::int32_t value, by, expected;
    };
    // The sum saturates at both ends. The limit plus 2147483647 does not fit an Int32, so a plain
    // 32-bit addition would overflow; a start value already above the limit comes down to it, and
    // 3 - 5 stops at 0.
    for (const Case& c : {Case{0, 1, 1}, Case{SaveFile::counterLimit - 1, 1, SaveFile::counterLimit},
                          Case{SaveFile::counterLimit, 1, SaveFile::counterLimit},
                          Case{SaveFile::counterLimit, 2147483647, SaveFile::counterLimit},
                          Case{2147483647, 1, SaveFile::counterLimit}, Case{3, -5, 0}}) {
        EXPECT_EQ(SaveFile::CountUp(c.value, c.by), c.expected) << c.value << " + " << c.by;
    }
}

TEST(SaveSanitize, LeavesGoodAndAbsentValuesAlone) {
    // A default SaveFile stands for the absent members, which must neither be filled in nor warned
    // about.
    for (SaveFile f : {test::SampleSave(), SaveFile{}}) {
        const SaveFile before = f;
        EXPECT_TRUE(SanitizeSaveFile(f, sizes).empty());
        EXPECT_EQ(f, before);
    }
    // Skin 0 is the default even of a library not filled yet; without sizes only negatives are refused.
    SaveFile f = test::SampleSave();
    f.chosenSkins = Ints{0, 0, 0};
    EXPECT_TRUE(SanitizeSaveFile(f, SkinLibrarySizes{0, 0, 0}).empty());
    f.chosenSkins = Ints{50, 60, 70};
    EXPECT_TRUE(SanitizeSaveFile(f, std::nullopt).empty());
    // One warning per entry also shows that the call without sizes left 50, 60 and 70 as they
    // were.
    EXPECT_EQ(SanitizeSaveFile(f, sizes).size(), 3u);
}

}  // namespace
}  // namespace zv
