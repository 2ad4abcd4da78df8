/*
 * Tests how the catalogue turns saved progress into a loaded level scene and records what is won.
 * The total of completed levels, taken modulo the number of levels, gives a level index; the
 * funnel turns that into a scene number, and the build index to load is one higher. Loads finish
 * some frames after the call, so tests start one, check that sceneLoaded was cleared, and use
 * WaitLoaded() before looking at the scenes. Progress is compared both in memory and in the save
 * file. The second half covers crystals and bonus keys, with scene numbers chosen so that a mix-up
 * with level indices shows.
 */
#include "CatalogueFixture.h"

#include "core/SaveStore.h"

#include <gmock/gmock.h>

namespace zv {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Adds a campaign and a view of the save file to the catalogue fixture. A test sets the funnels
// and the progress first and then calls StartCatalogue(), which loads the level they lead to.
class LevelManagerTest : public test::CatalogueFixture {
protected:
    // A campaign of `levels` levels whose build indices are 2.. in order, with a build list to match.
    void Campaign(int levels) {
        catalogue->levelFunnels = {Funnel(levels)};
        UseBuildList(levels);
    }
    // Reads the file through a new SaveStore, so a test sees what was written to disk and not what
    // the catalogue holds in memory.
    SaveFile Saved() const { return SaveStore().Load().saveFile; }
};

TEST_F(LevelManagerTest, GetSceneNoAndItsOutOfRangeFallbacks) {
    struct Case {
        int levels;
        int levelNo;
        int expected;
        bool error;
    };
    // Scene numbers 10, 11, ...: build indices 11, 12, ...
    const Case cases[] = {
        {5, 0, 11, false}, {5, 4, 15, false}, {5, -1, 12, true},  // the scene of level index 1
        {5, 5, 12, true},  {1, 3, 11, true},  // no level index 1: level 0 rather than a read past the end
        {0, 0, -1, true},                     // nothing to fall back to: an index every loader refuses
    };
    for (const Case& c : cases) {
        // Cleared for each case, because the same level number comes up with different funnels and
        // an old error would pass for a new one.
        log.Clear();
        const LevelFunnel funnel = Funnel(c.levels, 10);
        EXPECT_EQ(funnel.GetSceneNo(c.levelNo), c.expected) << c.levels << " levels, level " << c.levelNo;
        EXPECT_EQ(log.Contains(Log::Level::Error, fmt::format("levelNo {0} is out of range", c.levelNo)), c.error);
    }
}

// Each entry is a level followed by the pair to return. Level 3 is listed twice and the first
// entry wins; a level that is not listed gives (0, 0).
TEST_F(LevelManagerTest, OfferedSkinIsTheFirstMatchingEntry) {
    LevelFunnel f = Funnel(10);
    f.offerSkinLevels = {Int3(3, 1, 2), Int3(3, 2, 5), Int3(7, 0, 4)};
    EXPECT_EQ(f.IsOfferSkin(3), Int2(1, 2));
    EXPECT_EQ(f.IsOfferSkin(7), Int2(0, 4));
    EXPECT_EQ(f.IsOfferSkin(4), Int2(0, 0));
}

// Zones are six levels long: level 29 is place 5 of zone 4. Negative levels are floored and not
// cut toward zero, so -7 is zone -2, place 5 (-2 * 6 + 5), and the place stays within 0 to 5.
TEST_F(LevelManagerTest, ZoneArithmetic) {
    struct Case {
        int levelNo, zone, place;
    };
    const Case cases[] = {{0, 0, 0},  {5, 0, 5},   {6, 1, 0},   {11, 1, 5}, {12, 2, 0},
                          {29, 4, 5}, {-1, -1, 5}, {-6, -1, 0}, {-7, -2, 5}};
    for (const Case& c : cases) {
        EXPECT_EQ(LevelManager::ZoneOf(c.levelNo), c.zone) << c.levelNo;
        EXPECT_EQ(LevelManager::PlaceInZone(c.levelNo), c.place) << c.levelNo;
    }
}

// The level is the completed count modulo the number of levels: 61 wins in a campaign of 30 give
// level 1, in the third round.
TEST_F(LevelManagerTest, CampaignWrapsAroundAndSurvivesBadCounts) {
    struct Case {
        int levels, completed, levelNo;
    };
    const Case cases[] = {{30, 0, 0},  {30, 29, 29}, {30, 30, 0},
                          {30, 31, 1}, {30, 61, 1},  {30, -1, 29},  // a tampered count: floor-mod, not a negative index
                          {0, 7, 0}};                               // an empty funnel: no division by zero
    for (const Case& c : cases) {
        catalogue->levelFunnels = {Funnel(c.levels)};
        EXPECT_EQ(catalogue->LevelNoFor(c.completed), c.levelNo) << c.levels << " levels, " << c.completed;
    }
}

// The three values are the total completed, the sections completed and the highest level. With 30
// levels and a highest of 5, a total of 10 is cut to 5. With a highest of 30 the campaign is done,
// and 31 is kept because it means a second round.
TEST_F(LevelManagerTest, SaveInfoSetKeepsTotalWithinHighestUnlessTheCampaignIsDone) {
    struct Case {
        Int3 in, out;
    };
    const Case cases[] = {
        {{31, 2, 30}, {31, 2, 30}},  // campaign done: the total may run past the end
        {{10, 1, 5}, {5, 1, 5}},     // not done: the total is capped at the highest level
        {{3, 0, 5}, {3, 0, 5}},
        {{-4, -2, -1}, {0, 0, 0}},  // negative progress from a tampered file
    };
    catalogue->levelFunnels = {Funnel(30)};
    for (const Case& c : cases) {
        catalogue->SetLevelSaveInfo(c.in);
        EXPECT_EQ(catalogue->LevelSaveInfo(), c.out);
    }
}

// Three funnels give the indices 0 to 2. The setter turns 3 and -1 into 0, so neither can be used
// to read outside the list.
TEST_F(LevelManagerTest, ChosenFunnelAndCurrentSceneNoWithoutAFunnel) {
    catalogue->levelFunnels = {Funnel(3), Funnel(4), LevelFunnel{}};
    catalogue->SetChosenFunnel(1);
    EXPECT_EQ(catalogue->ChosenFunnel(), 1);
    catalogue->SetChosenFunnel(3);
    EXPECT_EQ(catalogue->ChosenFunnel(), 0);
    catalogue->SetChosenFunnel(-1);
    EXPECT_EQ(catalogue->ChosenFunnel(), 0);

    // Set on the field directly to get past the setter's check. CurrentSceneNo() has to cope on
    // its own with an empty funnel and with a missing one: it logs an error and returns -1, which
    // the loaders refuse.
    catalogue->chosenFunnel = 2;  // an entry with no levels
    EXPECT_EQ(catalogue->CurrentSceneNo(), -1);
    EXPECT_TRUE(log.Contains(Log::Level::Error, "funnel 2 not found"));
    catalogue->chosenFunnel = 9;
    EXPECT_EQ(catalogue->CurrentSceneNo(), -1);
    EXPECT_TRUE(log.Contains(Log::Level::Error, "funnel 9 not found"));
}

// A total of 31 in a campaign of 30 is level index 1, and with build indices starting at 2 that is
// scene 3. The two loaded scenes are the main scene and this level.
TEST_F(LevelManagerTest, StartLoadsTheLevelOfTheSavedProgressBesideTheMainScene) {
    Campaign(30);
    catalogue->SetLevelSaveInfo(Int3(31, 2, 30));
    ASSERT_TRUE(StartCatalogue());
    EXPECT_EQ(catalogue->currentLevelNo, 1);
    EXPECT_EQ(catalogue->highestLevelCompleted, 30);
    EXPECT_EQ(ActiveBuildIndex(), 3);
    EXPECT_EQ(engine.Scenes().LoadedScenes().size(), 2u) << "loaded additively";
    EXPECT_TRUE(LevelManager::SceneLoaded());
    EXPECT_TRUE(catalogue->AllLevelsAttempted());
}

// SetLevelSaveInfo() leaves a total below the highest level as it is; the start is where it is
// raised. Here 2 becomes 4, so level index 4 is loaded, at build index 6.
TEST_F(LevelManagerTest, StartRaisesTheTotalToTheHighestLevel) {
    Campaign(10);
    catalogue->totalLevelsCompleted = 2;
    catalogue->highestLevelCompleted = 4;
    ASSERT_TRUE(StartCatalogue());
    EXPECT_EQ(catalogue->totalLevelsCompleted, 4);
    EXPECT_EQ(ActiveBuildIndex(), 6);
}

// Three ways to get an unusable index: 0 + 1 is the main scene itself, 40 + 1 lies past the build
// list, and an empty funnel gives -1. In each case a warning is logged and the first level scene,
// build index 2, is loaded, so the game still has a level to show.
TEST_F(LevelManagerTest, OutOfRangeBuildIndicesFallBackToTheFirstLevelScene) {
    struct Case {
        const char* name;
        LevelFunnel funnel;
        const char* warning;
    };
    LevelFunnel zero = Funnel(3);
    zero.sceneNumbers[0] = 0;  // build index 1 is the main scene
    LevelFunnel past = Funnel(3, 40);
    const Case cases[] = {{"main scene", zero, "SceneNo out of range 1"},
                          {"past the build list", past, "SceneNo out of range 41"},
                          {"empty funnel", LevelFunnel{}, "SceneNo out of range -1"}};
    UseBuildList(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        SceneObject* object = Make(c.name);
        // Inactive until the funnel is set, because a manager that starts without it would load
        // from an empty list.
        object->SetActive(false);
        LevelManager* fresh = object->AddComponent<LevelManager>();
        fresh->levelFunnels = {c.funnel};
        GameControl::levelManager = fresh;
        object->SetActive(true);
        ASSERT_TRUE(StepUntil([&] { return fresh->sceneLoaded; }, 60));
        EXPECT_EQ(ActiveBuildIndex(), 2);
        EXPECT_TRUE(log.Contains(Log::Level::Warning, c.warning));
        // The level scene and the manager of this case must be gone before the next one starts, or
        // the active scene could be a leftover. The frame after Destroy() lets the removal take
        // effect.
        engine.Scenes().UnloadSceneNow(fresh->LoadedLevelScene());
        Component::Destroy(object);
        Step();
    }
}

// A win raises the total and the highest level from 0 to 1, clears the sections of the level just
// left, and replaces scene 2 with scene 3. The save must already hold all of this once the load is
// done.
TEST_F(LevelManagerTest, NextSceneAdvancesSwapsTheLevelAndSaves) {
    Campaign(30);
    ASSERT_TRUE(StartCatalogue());
    ASSERT_EQ(ActiveBuildIndex(), 2);
    // Not zero, so that the reset to 0 checked below can be seen to happen.
    catalogue->levelSectionsCompleted = 2;
    ASSERT_TRUE(catalogue->LoadNextScene());
    EXPECT_FALSE(catalogue->sceneLoaded) << "cleared at once";
    ASSERT_TRUE(WaitLoaded());
    EXPECT_EQ(catalogue->LevelSaveInfo(), Int3(1, 0, 1));
    EXPECT_EQ(catalogue->currentLevelNo, 1);
    EXPECT_EQ(ActiveBuildIndex(), 3);
    EXPECT_EQ(LoadedLevelScenes(), 1) << "the previous level is unloaded";
    const SaveFile saved = Saved();
    EXPECT_EQ(saved.totalLevelsCompleted, 1);
    EXPECT_EQ(saved.levelSectionsCompleted, 0);
    EXPECT_EQ(saved.highestLevel, 1);
}

// One more win on the largest count must neither overflow nor save a count the next load would cut.
TEST_F(LevelManagerTest, AWinOnTheLargestCountKeepsItAtTheCounterLimit) {
    Campaign(30);
    // The largest int, with the highest level at 30 of 30. A campaign that was not done would have
    // its total cut to the highest level and would not come near the limit.
    catalogue->SetLevelSaveInfo(Int3(2147483647, 0, 30));
    ASSERT_TRUE(StartCatalogue());
    ASSERT_TRUE(catalogue->LoadNextScene());
    ASSERT_TRUE(WaitLoaded());
    EXPECT_EQ(catalogue->totalLevelsCompleted, SaveFile::counterLimit);
    // The level is worked out from the limited count, so the level on screen matches the one the
    // next start would load from the save.
    EXPECT_EQ(catalogue->currentLevelNo, SaveFile::counterLimit % 30);
    EXPECT_EQ(Saved().totalLevelsCompleted, SaveFile::counterLimit);
}

// Total 29 is the last level, index 29 at build index 31. Winning it makes the total 30, and 30
// modulo 30 is level 0 again. The next win raises the total to 31 while the highest level stays at
// 30.
TEST_F(LevelManagerTest, WinningTheLastLevelStartsTheCampaignOver) {
    Campaign(30);
    catalogue->SetLevelSaveInfo(Int3(29, 0, 29));
    ASSERT_TRUE(StartCatalogue());
    EXPECT_EQ(ActiveBuildIndex(), 31);
    EXPECT_FALSE(catalogue->AllLevelsAttempted());
    ASSERT_TRUE(catalogue->LoadNextScene());
    ASSERT_TRUE(WaitLoaded());
    EXPECT_EQ(catalogue->currentLevelNo, 0);
    EXPECT_EQ(catalogue->LevelSaveInfo(), Int3(30, 0, 30));
    EXPECT_EQ(ActiveBuildIndex(), 2);
    EXPECT_TRUE(catalogue->AllLevelsAttempted());
    ASSERT_TRUE(catalogue->LoadNextScene());
    ASSERT_TRUE(WaitLoaded());
    EXPECT_EQ(catalogue->LevelSaveInfo(), Int3(31, 0, 30)) << "the highest level stays at the level count";
    EXPECT_EQ(catalogue->currentLevelNo, 1);
}

// Choosing a zone moves to its first level within the current round. From a total of 33 the round
// began at 30, so zone 2 gives 30 + 12 = 42 and zone 4 gives 54. Zone 5 lies past the 30 levels,
// and 60 wraps round to level 0.
TEST_F(LevelManagerTest, LoadTimeZonePlaysTheFirstLevelOfThatZone) {
    struct Case {
        int zone, total, levelNo;
    };
    const Case cases[] = {{2, 42, 12}, {0, 30, 0}, {4, 54, 24}, {5, 60, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        Campaign(30);
        // Progress is put back before each case, so the expected totals are worked out from 33 and
        // not from the zone chosen before. The 1 shows that the section count is cleared.
        catalogue->SetLevelSaveInfo(Int3(33, 1, 30));
        // The catalogue is started in the first case only. Later cases choose a zone on a running
        // catalogue with a level already loaded.
        if (!catalogue->Owner()->ActiveSelf()) {
            ASSERT_TRUE(StartCatalogue());
        }
        ASSERT_TRUE(catalogue->LoadTimeZone(c.zone));
        EXPECT_EQ(catalogue->totalLevelsCompleted, c.total);
        ASSERT_TRUE(WaitLoaded());
        EXPECT_EQ(catalogue->currentLevelNo, c.levelNo);
        EXPECT_EQ(ActiveBuildIndex(), c.levelNo + 2);
        EXPECT_EQ(LoadedLevelScenes(), 1);
        EXPECT_EQ(catalogue->levelSectionsCompleted, 0);
    }
}

TEST_F(LevelManagerTest, TimeZoneFromABonusLevelStillMovesTheCampaign) {
    Campaign(30);
    // A link holds the build index of the bonus scene, the index of its regular level and the
    // section to resume at.
    catalogue->levelFunnels[0].bonusLevelLinks = {Int3(31, 0, 1)};
    catalogue->SetLevelSaveInfo(Int3(30, 0, 30));
    ASSERT_TRUE(StartCatalogue());
    ASSERT_TRUE(catalogue->LoadSpecificScene(31));
    ASSERT_TRUE(WaitLoaded());
    // The flag is set by hand once the bonus scene is in. LoadNextScene() would now return to the
    // regular level, but choosing a zone must still change the campaign: zone 1 is level 6, build
    // index 8.
    level->isBonusLevel = true;
    ASSERT_TRUE(catalogue->LoadTimeZone(1));
    ASSERT_TRUE(WaitLoaded());
    EXPECT_EQ(catalogue->currentLevelNo, 6);
    EXPECT_EQ(ActiveBuildIndex(), 8);
    EXPECT_EQ(LoadedLevelScenes(), 1);
}

TEST_F(LevelManagerTest, BonusLevelReturnsToItsRegularLevelAtTheLinkedSection) {
    Campaign(8);
    // Build index 9 is the bonus level of level 1, which resumes at section 2 afterwards.
    catalogue->levelFunnels[0].bonusLevelLinks = {Int3(9, 1, 2)};
    // One level won and one section of the next one done: level index 1 at build index 3, which
    // the link above belongs to.
    catalogue->SetLevelSaveInfo(Int3(1, 1, 1));
    ASSERT_TRUE(StartCatalogue());
    ASSERT_EQ(ActiveBuildIndex(), 3);

    ASSERT_TRUE(catalogue->LoadSpecificScene(9));
    EXPECT_FALSE(catalogue->sceneLoaded) << "the bonus level's start must wait for its own scene";
    ASSERT_TRUE(WaitLoaded());
    EXPECT_EQ(ActiveBuildIndex(), 9);
    EXPECT_EQ(LoadedLevelScenes(), 1);

    level->isBonusLevel = true;
    ASSERT_TRUE(catalogue->LoadNextScene());
    EXPECT_FALSE(catalogue->sceneLoaded) << "cleared on the bonus path too";
    ASSERT_TRUE(WaitLoaded());
    EXPECT_EQ(ActiveBuildIndex(), 3);
    // The total and the highest level stay at 1. Only the section changes, from the saved 1 to the
    // 2 given by the link.
    EXPECT_EQ(catalogue->LevelSaveInfo(), Int3(1, 2, 1)) << "a bonus level does not advance the campaign";
    EXPECT_EQ(Saved().levelSectionsCompleted, 2) << "the resume section is saved with the return";
}

// Level 1 has no link here, so there is no section to resume at. The level comes back with the
// section it was left at, still 1.
TEST_F(LevelManagerTest, BonusLevelWithoutALinkReloadsTheRegularLevel) {
    Campaign(8);
    catalogue->SetLevelSaveInfo(Int3(1, 1, 1));
    ASSERT_TRUE(StartCatalogue());
    ASSERT_TRUE(catalogue->LoadSpecificScene(9));
    ASSERT_TRUE(WaitLoaded());
    level->isBonusLevel = true;
    ASSERT_TRUE(catalogue->LoadNextScene());
    ASSERT_TRUE(WaitLoaded());
    EXPECT_EQ(ActiveBuildIndex(), 3);
    EXPECT_EQ(catalogue->LevelSaveInfo(), Int3(1, 1, 1));
}

TEST_F(LevelManagerTest, SpecificSceneOutOfRangeLoadsTheCurrentLevel) {
    Campaign(4);
    catalogue->SetLevelSaveInfo(Int3(2, 0, 2));
    ASSERT_TRUE(StartCatalogue());
    // Four levels fill the build indices 2 to 5. The bad ones are the main scene, the entry before
    // it, the first index past the end and a negative one. Each must load the current level
    // instead, index 2 at build index 4, in place of the copy already there.
    for (int bad : {1, 0, 6, -3}) {
        log.Clear();
        ASSERT_TRUE(catalogue->LoadSpecificScene(bad));
        ASSERT_TRUE(WaitLoaded());
        EXPECT_TRUE(log.Contains(Log::Level::Warning, fmt::format("SceneNo out of range {0}", bad)));
        EXPECT_EQ(ActiveBuildIndex(), 4);
        EXPECT_EQ(LoadedLevelScenes(), 1);
    }
}

TEST_F(LevelManagerTest, ReloadReplacesTheSceneActuallyLoaded) {
    // Level 0's scene number 0 is refused and scene 2 stands in: the reload must replace scene 2, not miss it.
    UseBuildList(3);
    catalogue->levelFunnels = {Funnel(3)};
    catalogue->levelFunnels[0].sceneNumbers[0] = 0;
    ASSERT_TRUE(StartCatalogue());
    ASSERT_EQ(ActiveBuildIndex(), 2);
    // Old and new copy share build index 2, so the index cannot tell them apart. The marker refers
    // to an object of the old copy and turns null when that copy is destroyed.
    Scene* before = engine.Scenes().ActiveScene();
    Ref<SceneObject> marker(before->Roots().front().get());
    ASSERT_TRUE(catalogue->ReloadScene());
    EXPECT_FALSE(catalogue->sceneLoaded);
    ASSERT_TRUE(WaitLoaded());
    EXPECT_EQ(ActiveBuildIndex(), 2);
    EXPECT_EQ(LoadedLevelScenes(), 1);
    EXPECT_FALSE(marker) << "a fresh copy of the scene";
}

// While one load runs, the four ways to start another must each return false and log one warning.
// The total is still 1 afterwards, so a refused LoadNextScene() does not count as a win either.
TEST_F(LevelManagerTest, OneLoadAtATime) {
    Campaign(6);
    ASSERT_TRUE(StartCatalogue());
    ASSERT_TRUE(catalogue->LoadNextScene());
    log.Clear();
    EXPECT_FALSE(catalogue->LoadNextScene());
    EXPECT_FALSE(catalogue->ReloadScene());
    EXPECT_FALSE(catalogue->LoadSpecificScene(5));
    EXPECT_FALSE(catalogue->LoadTimeZone(0));
    EXPECT_EQ(log.Count(Log::Level::Warning), 4);
    ASSERT_TRUE(WaitLoaded());
    EXPECT_EQ(catalogue->totalLevelsCompleted, 1) << "the refused loads changed nothing";
    EXPECT_EQ(ActiveBuildIndex(), 3);
    EXPECT_EQ(LoadedLevelScenes(), 1);
}

// The count is the section to resume at, so it stops at the last index: with three sections it
// goes 0, 1, 2 and then stays at 2, and with one section it stays at 0.
TEST_F(LevelManagerTest, SectionCompletedRecordsProgressAndSaves) {
    struct Case {
        int sections, before, after;
        bool bonus;
    };
    const Case cases[] = {{3, 0, 1, false},
                          {3, 1, 2, false},
                          {3, 2, 2, false},
                          {1, 0, 0, false},
                          {3, 1, 1, true}};  // a bonus level leaves the regular level's resume point alone
    catalogue->levelFunnels = {Funnel(5)};
    for (const Case& c : cases) {
        level->sections = std::vector<Section>(c.sections);
        level->isBonusLevel = c.bonus;
        catalogue->levelSectionsCompleted = c.before;
        // Removed so that the value read back comes from this call. The bonus case must write the
        // file too, with the resume point unchanged.
        std::filesystem::remove(SavePath());
        catalogue->SectionCompleted();
        EXPECT_EQ(catalogue->levelSectionsCompleted, c.after) << c.sections << " sections from " << c.before;
        EXPECT_EQ(Saved().levelSectionsCompleted, c.after);
    }
}

// Covers what collecting records. Level index i has scene number 100 + i and build index 101 + i,
// while the level numbers passed in by callers count from 1, so level number 5 is index 4 and is
// recorded as 104.
class CrystalTest : public LevelManagerTest {
protected:
    void SetUp() override {
        LevelManagerTest::SetUp();
        // Scene numbers that are not level index + 1, so mixing the two number spaces shows.
        catalogue->levelFunnels = {Funnel(30, 100)};
        // A key is recorded as the position of its link in this list, from 0 to 4, and not by the
        // bonus scene or the level: the bonus level of index 7 is key 3.
        catalogue->levelFunnels[0].bonusLevelLinks = {Int3(40, 2, 1), Int3(41, 3, 0), Int3(42, 5, 0), Int3(43, 7, 0),
                                                      Int3(44, 9, 0)};
    }
};

// Without a level number the crystal is that of the current level. The second call must add
// nothing, as the list is also what the crystal counts are made from.
TEST_F(CrystalTest, CurrentLevelsCrystalIsRecordedOnceAndSaved) {
    catalogue->currentLevelNo = 4;
    EXPECT_FALSE(catalogue->CheckPowerCrystalCollected(std::nullopt, false));
    catalogue->CollectPowerCrystal(std::nullopt);
    catalogue->CollectPowerCrystal(std::nullopt);
    EXPECT_THAT(catalogue->collectedCrystals, ElementsAre(104));
    EXPECT_TRUE(catalogue->CheckPowerCrystalCollected(std::nullopt, false));
    EXPECT_THAT(EventNames(), IsEmpty()) << "the crystal event belongs to action levels";
    EXPECT_EQ(Saved().collectedCrystals, std::vector<std::int32_t>{104});
}

TEST_F(CrystalTest, ActionLevelCrystalSendsOneEventWithTheBuildIndex) {
    level->isActionLevel = true;
    catalogue->currentLevelNo = 4;
    catalogue->CollectPowerCrystal(std::nullopt);
    catalogue->CollectPowerCrystal(std::nullopt);
    ASSERT_EQ(analytics->CustomEvents().size(), 1u);
    // The event carries the build index, 105, while the list of crystals holds the scene number,
    // 104.
    EXPECT_EQ(analytics->CustomEvents()[0].name, "Crystal Collected 105");
    EXPECT_EQ(analytics->CustomEvents()[0].provider, AnalyticsService::Provider::ProductAnalytics);
}

// Level number 3 is collected first and recorded as 102. The loop then skips it and adds the other
// five in order, which is why 102 leads the list.
TEST_F(CrystalTest, LevelNumbersCheckAndCollectTheSameCrystal) {
    // The tutorial hands out the crystals of levels 1..6 that the check reports missing.
    catalogue->CollectPowerCrystal(3);
    for (int n = 1; n <= 6; ++n)
        if (!catalogue->CheckPowerCrystalCollected(n, false)) catalogue->CollectPowerCrystal(n);
    EXPECT_THAT(catalogue->collectedCrystals, ElementsAre(102, 100, 101, 103, 104, 105));
    for (int n = 1; n <= 6; ++n) EXPECT_TRUE(catalogue->CheckPowerCrystalCollected(n, false)) << n;
    EXPECT_FALSE(catalogue->CheckPowerCrystalCollected(7, false));
}

// Valid numbers run from 1 to 30. The check must report a bad number as not collected, and
// collecting one must leave no trace, not even a save file.
TEST_F(CrystalTest, LevelNumbersOutsideTheFunnelRecordNothing) {
    for (int n : {0, -2, 31}) {
        log.Clear();
        catalogue->CollectPowerCrystal(n);
        EXPECT_TRUE(log.Contains(Log::Level::Warning, fmt::format("Crystal of level {0} is out of range", n)));
        EXPECT_FALSE(catalogue->CheckPowerCrystalCollected(n, false));
    }
    EXPECT_THAT(catalogue->collectedCrystals, IsEmpty());
    EXPECT_FALSE(std::filesystem::exists(SavePath()));
}

TEST_F(CrystalTest, BonusLevelRecordsItsKeyAndUnlocksKeySkins) {
    auto& aliens = skins->skinLibrarys[0].skins;
    aliens.resize(6);
    // With key 3 added there are four keys, so the skins that need 1, 2 or 4 are unlocked and the
    // one that needs 5 is not. A need of 0 marks a skin that keys do not unlock, and it stays
    // locked.
    const int needed[] = {0, 1, 2, 4, 5, 0};
    for (int i = 0; i < 6; ++i) aliens[i].keysNeededToUnlock = needed[i];
    catalogue->collectedKeys = {0, 1, 2};
    level->isBonusLevel = true;
    catalogue->currentLevelNo = 7;  // the regular level of link 3

    EXPECT_FALSE(catalogue->CheckPowerCrystalCollected(3, true));
    catalogue->CollectPowerCrystal(std::nullopt);
    catalogue->CollectPowerCrystal(std::nullopt);
    EXPECT_THAT(catalogue->collectedKeys, ElementsAre(0, 1, 2, 3));
    EXPECT_TRUE(catalogue->CheckPowerCrystalCollected(3, true));
    // A key is looked up by its link number. Without one the answer is false, even though the
    // current level's key has just been recorded.
    EXPECT_FALSE(catalogue->CheckPowerCrystalCollected(std::nullopt, true));
    EXPECT_THAT(catalogue->collectedCrystals, IsEmpty());
    std::vector<bool> unlocked;
    for (const auto& s : aliens) unlocked.push_back(s.unlocked);
    EXPECT_THAT(unlocked, ElementsAre(false, true, true, true, false, false));
    EXPECT_THAT(EventNames(), ElementsAre("Bonus Reward Collected 3"));
    EXPECT_EQ(Saved().collectedKeys, (std::vector<std::int32_t>{0, 1, 2, 3}));
}

// Level index 4 has no link, so there is no key number to record. It must not fall back to a
// crystal either, and no event is sent.
TEST_F(CrystalTest, BonusLevelWithoutALinkRecordsNoKey) {
    level->isBonusLevel = true;
    catalogue->currentLevelNo = 4;
    catalogue->CollectPowerCrystal(std::nullopt);
    EXPECT_THAT(catalogue->collectedKeys, IsEmpty());
    EXPECT_THAT(EventNames(), IsEmpty());
}

// The number given decides, not the kind of level being played: 5 is the crystal 104, although the
// current bonus level has a link and could have earned key 0.
TEST_F(CrystalTest, AGivenLevelNumberInABonusLevelIsStillACrystal) {
    level->isBonusLevel = true;
    catalogue->currentLevelNo = 2;
    catalogue->CollectPowerCrystal(5);
    EXPECT_THAT(catalogue->collectedCrystals, ElementsAre(104));
    EXPECT_THAT(catalogue->collectedKeys, IsEmpty());
}

// A range holds level indices and leaves out its upper end: (0, 6) covers 0 to 5 and finds 100 and
// 105, while (-6, 0) misses the crystal of level 0. Equal ends mean that one level. Parts outside
// the 30 levels count nothing, so (28, 40) finds just 129.
TEST_F(CrystalTest, CountOverALevelRange) {
    catalogue->collectedCrystals = {100, 105, 106, 111, 112, 129};
    struct Case {
        Int2 range;
        int count;
    };
    const Case cases[] = {
        {{0, 6}, 2},   {{6, 12}, 2},  {{12, 6}, 2},  // either order
        {{6, 6}, 1},   {{7, 7}, 0},                  // one level alone
        {{24, 30}, 1}, {{30, 36}, 0},                // a map tile past the end of the funnel
        {{28, 40}, 1}, {{-6, 0}, 0},  {{-1, -1}, 0}, {{31, 31}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(catalogue->CountCollectedPowerCrystals(c.range), c.count) << c.range.x << ".." << c.range.y;
    EXPECT_EQ(catalogue->CountCollectedPowerCrystals(), 6);
}

// Without a funnel a level has no scene number, so the crystal already recorded matches no level
// and a new one cannot be added. The list must come through unchanged.
TEST_F(CrystalTest, WithoutAFunnelNothingIsCountedOrRecorded) {
    catalogue->levelFunnels.clear();
    catalogue->collectedCrystals = {100};
    EXPECT_EQ(catalogue->CountCollectedPowerCrystals(Int2(0, 6)), 0);
    EXPECT_FALSE(catalogue->CheckPowerCrystalCollected(1, false));
    catalogue->CollectPowerCrystal(std::nullopt);
    EXPECT_THAT(catalogue->collectedCrystals, ElementsAre(100));
    EXPECT_TRUE(log.Contains(Log::Level::Error, "funnel 0 not found"));
}

// Level index 3 now has two links, at positions 1 and 5, and the first one is returned. A level
// without a link gives nullopt, since 0 is a real link.
TEST_F(CrystalTest, BonusLevelIndexIsTheFirstLinkOfTheCurrentLevel) {
    catalogue->levelFunnels[0].bonusLevelLinks.push_back(Int3(45, 3, 2));
    catalogue->currentLevelNo = 3;
    EXPECT_EQ(catalogue->GetBonusLevelIndex(), 1);
    catalogue->currentLevelNo = 4;
    EXPECT_EQ(catalogue->GetBonusLevelIndex(), std::nullopt);
}

}  // namespace
}  // namespace zv
