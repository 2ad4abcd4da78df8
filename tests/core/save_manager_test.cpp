/*
 * Tests the parts of SaveManager that work on plain data, without scene objects. LiveState
 * supplies a SaveSources with its three optional parts filled; BuildSaveFile turns it into a
 * record and SaveSettings writes that record to disk. LoadedFunnel and LoadedTutorialProgress are
 * the loading rules, called directly with the current values and a SaveFile, and they return what
 * the game should hold afterwards.
 */
#include "core/SaveManager.h"

#include "core/SaveStore.h"
#include "SaveTestSupport.h"

#include <gtest/gtest.h>

namespace zv {
namespace {

using Ints = std::vector<std::int32_t>;

SaveSources LiveState() {
    SaveSources s;
    s.catalogue = SaveSources::Catalogue{
        .chosenFunnel = 1, .highestLevelCompleted = 8, .totalLevelsCompleted = 7, .levelSectionsCompleted = 2,
        .collectedCrystals = {4, 2}, .collectedKeys = {1}};
    SaveSources::Skins skins;
    // The first list holds the unlocked flags and the second the claimed ones. Skin 2 differs
    // between them, so an exchange would be seen.
    skins.libraries[0] = {{true, false, true}, {true, false, false}};
    skins.libraries[1] = {{true}, {true}};
    skins.libraries[2] = {{true, true}, {true, true}};
    skins.chosenSkins = Ints{2, 0, 1};
    s.skins = skins;
    s.controller = SaveSources::Controller{.revealGemUsesAcquired = 3, .revealGemUsesUsed = 1, .scanningForGems = true,
                                           .revealingGem = true, .alreadyRated = true, .rvCount = 4,
                                           .tutorialProgress = Ints{1, 2, 3, 4}, .freeRevealGemGiven = 1};
    return s;
}

class SaveManagerTest : public test::SaveFixture {};

TEST_F(SaveManagerTest, BuildsTheRecordFromTheLiveState) {
    const std::optional<SaveFile> f = SaveManager::BuildSaveFile(LiveState(), "3.0");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->versionOnSave, "3.0");
    EXPECT_EQ(f->lastFunnelNo, 1);
    EXPECT_EQ(f->highestLevel, 8);
    EXPECT_EQ(f->totalLevelsCompleted, 7);
    EXPECT_EQ(f->levelSectionsCompleted, 2);
    EXPECT_EQ(f->alienSkinsUnlocked, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(f->alienSkinsClaimed, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(f->scannerSkinsClaimed, (std::vector<bool>{true, true}));
    // SaveSources is given no reward values here; the builder fills both reward members with one
    // zero each.
    EXPECT_EQ(f->nextReward, Ints{0});
    EXPECT_EQ(f->progressToNextReward, Ints{0});
    EXPECT_EQ(f->chosenSkins, (Ints{2, 0, 1}));
    EXPECT_EQ(f->collectedCrystals, (Ints{4, 2}));
    EXPECT_EQ(f->rvPlacements, 4);
    EXPECT_EQ(f->tutorialProgress, (Ints{1, 2, 3, 4}));
    EXPECT_TRUE(f->alreadyRated && f->scanningForGems && f->revealingGem);
    EXPECT_EQ(f->freeRevealGemGiven, 1);
}

TEST_F(SaveManagerTest, WritesNothingWhenAPartOfTheLiveStateIsMissing) {
    ASSERT_TRUE(SaveManager::SaveSettings(LiveState()));
    const auto before = test::ReadBytes(InDir("Zorvane.sav"));
    for (int part = 0; part < 3; ++part) {
        SaveSources s = LiveState();
        // Must come before the resets, because the catalogue may be gone after them. The 99 in
        // place of 8 makes any write visible in the file's bytes.
        s.catalogue->highestLevelCompleted = 99;
        if (part == 0) s.catalogue.reset();
        if (part == 1) s.skins.reset();
        if (part == 2) s.controller.reset();
        EXPECT_FALSE(SaveManager::SaveSettings(s));
        EXPECT_EQ(test::ReadBytes(InDir("Zorvane.sav")), before);
    }
    // The log is not cleared between the rounds, so the three warnings can be looked up together
    // after the loop.
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "Save skipped: no level catalogue"));
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "Save skipped: no skin manager"));
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "Save skipped: no game controller"));
    // The caller passes no version to SaveSettings; the file carries that of the running
    // application.
    EXPECT_EQ(SaveStore().Load().saveFile.versionOnSave, Application::Version());
}

TEST_F(SaveManagerTest, FunnelComesBackOnlyFromTheSameVersionAndInRange) {
    struct Case {
        const char* version;
        std::int32_t saved;
        std::int32_t expected;
    };
    // The call below passes 1 as current funnel, 3 as funnel count and "1.0" as running version.
    // Saved 3 is one past the last index 2 and becomes 0, as do 7 and -1. The trailing space in
    // "1.0 " already makes another version, so the current 1 stays.
    for (const Case& c : {Case{"1.0", 2, 2}, Case{"1.0", 7, 0}, Case{"1.0", -1, 0}, Case{"1.0", 3, 0},
                          Case{"0.9", 2, 1}, Case{"1.0 ", 2, 1}}) {
        SaveFile f;
        f.versionOnSave = c.version;
        f.lastFunnelNo = c.saved;
        EXPECT_EQ(SaveManager::LoadedFunnel(f, 1, 3, "1.0"), c.expected) << c.version << " " << c.saved;
    }
    EXPECT_EQ(SaveManager::LoadedFunnel(SaveFile{}, 1, 3, "1.0"), 1) << "a null version is another version";
}

TEST_F(SaveManagerTest, TutorialProgressTakesTheLongerLength) {
    const Ints current{0, 0, 0, 0};
    SaveFile f;
    f.tutorialProgress = Ints{1, 2, 3};
    // The three saved stages replace the first three, and the fourth comes from the current list,
    // so a shorter save does not shrink it.
    EXPECT_EQ(SaveManager::LoadedTutorialProgress(current, f), (Ints{1, 2, 3, 0}));
    f.tutorialProgress = Ints{1, 2, 3, 4, 5, 6};
    EXPECT_EQ(SaveManager::LoadedTutorialProgress(current, f), (Ints{1, 2, 3, 4, 5, 6}));
    // A null array means the file has nothing to say about the tutorial, so the current list is
    // returned as it is.
    f.tutorialProgress.reset();
    EXPECT_EQ(SaveManager::LoadedTutorialProgress(current, f), current);
}

}  // namespace
}  // namespace zv
