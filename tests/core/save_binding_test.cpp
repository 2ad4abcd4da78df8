/*
 * Checks both directions of the binding between the live managers and the save file: SaveSettings
 * writes their state out and LoadSettings puts it back. Some tests fill the managers, save, swap
 * in fresh ones and load; others write a SaveFile by hand and load that. Both calls find the
 * managers through the static pointers of GameControl, so a test chooses what is saved or loaded
 * by moving or clearing those pointers. The captured log shows which problems were reported.
 */
#include "CatalogueFixture.h"

#include "SaveTestSupport.h"
#include "core/SaveStore.h"
#include "platform/services/HeadlessNotificationService.h"
#include "platform/services/Services.h"

#include <gmock/gmock.h>

namespace zv {
namespace {

using ::testing::ElementsAre;
using Ints = std::vector<int>;

class SaveBindingTest : public test::CatalogueFixture {
protected:
    // The libraries hold alien skins at index 0, gun skins at 1 and scanner skins at 2. Their
    // sizes of 8, 2 and 3 differ, so arrays bound to the wrong type show up, and they set the
    // valid range for a chosen skin. Three funnels make 0 to 2 the valid funnel numbers.
    void SetUp() override {
        CatalogueFixture::SetUp();
        catalogue->levelFunnels = {Funnel(30), Funnel(30), Funnel(30)};
        skins->skinLibrarys[0].skins.resize(8);
        skins->skinLibrarys[1].skins.resize(2);
        skins->skinLibrarys[2].skins.resize(3);
    }

    // Every live member away from its initial value.
    void FillLiveState() {
        catalogue->chosenFunnel = 2;
        // The three numbers are, in order, the total of levels completed, the sections completed
        // in the level and the highest level. All differ, so a swapped pair is noticed.
        catalogue->SetLevelSaveInfo(Int3(13, 2, 17));
        catalogue->collectedCrystals = {9, 3, 14};
        catalogue->collectedKeys = {1, 0};
        auto& aliens = skins->skinLibrarys[0].skins;
        // Skin 1 is unlocked but not claimed, which tells the two flag arrays apart after loading.
        for (int i : {0, 1, 5}) aliens[i].unlocked = true;
        for (int i : {0, 5}) aliens[i].claimed = true;
        skins->skinLibrarys[1].skins[1].unlocked = true;
        skins->skinLibrarys[2].skins[2].unlocked = skins->skinLibrarys[2].skins[2].claimed = true;
        skins->chosenSkins = {5, 0, 2};
        game->revealGemUsesAcquired = 7;
        game->revealGemUsesUsed = 3;
        game->scanningForGems = true;
        game->revealingGem = true;
        game->alreadyRated = true;
        game->rvCount = 11;
        game->tutorialProgress = {2, 1, 0, 3};
        game->freeRevealGemGiven = 1;
        game->totalRescued = 21;
    }

    // Puts fresh managers in place, as a new start of the game would have them.
    void FreshLiveState() {
        SceneObject* o = Make("Fresh");
        // While the object is inactive the new controller does not start and load the save by
        // itself, so the test decides when loading happens.
        o->SetActive(false);
        game = o->AddComponent<GameControl>();
        skins = o->AddComponent<SkinManager>();
        catalogue = o->AddComponent<LevelManager>();
        // The sizes repeat those of SetUp, because the flag lists compared after a load have one
        // entry per skin in the library.
        catalogue->levelFunnels = {Funnel(30), Funnel(30), Funnel(30)};
        skins->skinLibrarys[0].skins.resize(8);
        skins->skinLibrarys[1].skins.resize(2);
        skins->skinLibrarys[2].skins.resize(3);
        // Until the static pointers are moved, saving and loading would still work on the old
        // managers, and a round trip would prove nothing.
        GameControl::inst = game;
        GameControl::skinManager = skins;
        GameControl::levelManager = catalogue;
    }

    // Reads one flag of each skin in a library: the unlocked flag when the last argument is true,
    // the claimed flag when it is false.
    static std::vector<bool> Flags(const SkinManager& s, int type, bool unlocked) {
        std::vector<bool> out;
        for (const auto& skin : s.skinLibrarys[type].skins) out.push_back(unlocked ? skin.unlocked : skin.claimed);
        return out;
    }

    // Writes through SaveStore directly, so a test can store values that the live managers would
    // not hold. A failed ASSERT here ends this helper only; the calling test runs on.
    void WriteSave(const SaveFile& f) { ASSERT_TRUE(SaveStore().Save(f)); }
};

TEST_F(SaveBindingTest, EveryMemberSurvivesASaveAndALoadThroughTheLiveGame) {
    FillLiveState();
    ASSERT_TRUE(SaveManager::SaveSettings());

    // The file is read by a separate store first, so an error in writing is told apart from one in
    // loading, which is checked after the managers are replaced.
    const SaveFile f = SaveStore().Load().saveFile;
    EXPECT_EQ(f.versionOnSave, Application::Version());
    EXPECT_EQ(f.lastFunnelNo, 2);
    EXPECT_EQ(f.highestLevel, 17);
    EXPECT_EQ(f.totalLevelsCompleted, 13);
    EXPECT_EQ(f.levelSectionsCompleted, 2);
    EXPECT_EQ(f.revealGemUsesAcquired, 7);
    EXPECT_EQ(f.revealGemUsesUsed, 3);
    EXPECT_TRUE(f.scanningForGems);
    EXPECT_TRUE(f.revealingGem);
    EXPECT_EQ(f.alienSkinsUnlocked, (std::vector<bool>{true, true, false, false, false, true, false, false}));
    EXPECT_EQ(f.alienSkinsClaimed, (std::vector<bool>{true, false, false, false, false, true, false, false}));
    EXPECT_EQ(f.gunSkinsUnlocked, (std::vector<bool>{false, true}));
    EXPECT_EQ(f.gunSkinsClaimed, (std::vector<bool>{false, false}));
    EXPECT_EQ(f.scannerSkinsUnlocked, (std::vector<bool>{false, false, true}));
    EXPECT_EQ(f.scannerSkinsClaimed, (std::vector<bool>{false, false, true}));
    // FillLiveState sets no reward values; the file still holds one entry of zero in both lists.
    // The braces make a list with the element 0, not an empty one.
    EXPECT_EQ(f.nextReward, std::vector<std::int32_t>{0});
    EXPECT_EQ(f.progressToNextReward, std::vector<std::int32_t>{0});
    EXPECT_EQ(f.chosenSkins, (std::vector<std::int32_t>{5, 0, 2}));
    EXPECT_EQ(f.collectedCrystals, (std::vector<std::int32_t>{9, 3, 14}));
    EXPECT_EQ(f.collectedKeys, (std::vector<std::int32_t>{1, 0}));
    EXPECT_TRUE(f.alreadyRated);
    // The live rvCount is stored under the name rvPlacements.
    EXPECT_EQ(f.rvPlacements, 11);
    EXPECT_EQ(f.tutorialProgress, (std::vector<std::int32_t>{2, 1, 0, 3}));
    EXPECT_EQ(f.freeRevealGemGiven, 1);
    EXPECT_EQ(f.totalRescued, 21);

    FreshLiveState();
    SaveManager::LoadSettings();
    EXPECT_EQ(catalogue->chosenFunnel, 2);
    EXPECT_EQ(catalogue->LevelSaveInfo(), Int3(13, 2, 17));
    EXPECT_THAT(catalogue->collectedCrystals, ElementsAre(9, 3, 14));
    EXPECT_THAT(catalogue->collectedKeys, ElementsAre(1, 0));
    EXPECT_EQ(Flags(*skins, 0, true), (std::vector<bool>{true, true, false, false, false, true, false, false}));
    EXPECT_EQ(Flags(*skins, 0, false), (std::vector<bool>{true, false, false, false, false, true, false, false}));
    EXPECT_EQ(Flags(*skins, 1, true), (std::vector<bool>{false, true}));
    EXPECT_EQ(Flags(*skins, 2, false), (std::vector<bool>{false, false, true}));
    EXPECT_THAT(skins->chosenSkins, ElementsAre(5, 0, 2));
    EXPECT_EQ(game->revealGemUsesAcquired, 7);
    EXPECT_EQ(game->revealGemUsesUsed, 3);
    EXPECT_TRUE(game->scanningForGems);
    EXPECT_TRUE(game->revealingGem);
    EXPECT_TRUE(game->alreadyRated);
    EXPECT_EQ(game->rvCount, 11);
    EXPECT_THAT(game->tutorialProgress, ElementsAre(2, 1, 0, 3));
    EXPECT_EQ(game->freeRevealGemGiven, 1);
    EXPECT_EQ(game->totalRescued, 21);
    EXPECT_EQ(log.Count(Log::Level::Error), 0);
}

// A new start of the game loads the save before it schedules the reminder: its count is of the citizens the saved
// plays left to save, not of all of them.
TEST_F(SaveBindingTest, TheReminderScheduledAtStartCountsTheSavedRescues) {
    FillLiveState();
    ASSERT_TRUE(SaveManager::SaveSettings());
    // The service has to be in place before the controller is activated, since the reminder is
    // scheduled during that start.
    auto& notifications = Services::Install<HeadlessNotificationService>();
    FreshLiveState();
    game->Owner()->SetActive(true);
    EXPECT_EQ(game->totalRescued, 21);
    ASSERT_FALSE(notifications.Scheduled().empty());
    // The 142 is what remains after the 21 saved rescues, so a reminder scheduled before the load
    // would name a larger number.
    EXPECT_EQ(notifications.Scheduled()[0].text, "Come back! You still have 142 citizens to save!");
}

TEST_F(SaveBindingTest, NothingIsWrittenWhenAManagerIsMissing) {
    FillLiveState();
    ASSERT_TRUE(SaveManager::SaveSettings());
    const test::Bytes before = test::ReadBytes(SavePath());
    // Without this check, two failed reads would compare as equal below and the test would pass
    // with no file at all.
    ASSERT_FALSE(before.empty());
    // The live state now differs from the file, where this value is 13, so a save that went
    // through by mistake would change the bytes.
    catalogue->totalLevelsCompleted = 20;

    struct Case {
        const char* name;
        void (*drop)();
    };
    const Case cases[] = {{"level catalogue", [] { GameControl::levelManager = nullptr; }},
                          {"skin manager", [] { GameControl::skinManager = nullptr; }},
                          {"game controller", [] { GameControl::inst = nullptr; }}};
    for (const Case& c : cases) {
        // All three pointers are restored before one is dropped, so each round has exactly one
        // manager missing.
        GameControl::inst = game;
        GameControl::skinManager = skins;
        GameControl::levelManager = catalogue;
        c.drop();
        log.Clear();
        EXPECT_FALSE(SaveManager::SaveSettings()) << c.name;
        EXPECT_TRUE(log.Contains(Log::Level::Warning, c.name));
        EXPECT_EQ(test::ReadBytes(SavePath()), before) << c.name << ": the file is untouched";
    }
}

TEST_F(SaveBindingTest, FirstRunKeepsEveryInitialValue) {
    SaveManager::LoadSettings();
    EXPECT_EQ(catalogue->LevelSaveInfo(), Int3(0, 0, 0));
    EXPECT_TRUE(catalogue->collectedCrystals.empty());
    EXPECT_THAT(game->tutorialProgress, ElementsAre(0, 0, 0, 0));
    EXPECT_THAT(skins->chosenSkins, ElementsAre(0, 0, 0));
    // Having no save file is the normal first start, so it must not be logged as a problem.
    EXPECT_EQ(log.Count(Log::Level::Warning) + log.Count(Log::Level::Error), 0);
}

TEST_F(SaveBindingTest, FunnelComesBackOnlyFromTheSameVersionAndOnlyIfItExists) {
    struct Case {
        const char* version;
        int saved, designer, expected;
    };
    // The cases keep pointers into this string, so it has to outlive them and stay unchanged.
    const std::string running = Application::Version();
    // With three funnels, a saved 1 from the running version replaces the designer's 0, while 7
    // and -1 are out of range and give 0 rather than the designer's 2. From another version even
    // the valid 1 is ignored and the designer's 2 stays.
    const Case cases[] = {
        {running.c_str(), 1, 0, 1}, {running.c_str(), 7, 2, 0}, {running.c_str(), -1, 2, 0}, {"0.0.1-old", 1, 2, 2}};
    for (const Case& c : cases) {
        SaveFile f;
        f.versionOnSave = c.version;
        f.lastFunnelNo = c.saved;
        f.totalLevelsCompleted = 4;
        f.highestLevel = 5;
        f.collectedCrystals = std::vector<std::int32_t>{3};
        WriteSave(f);
        // Set in each round, because the load before it may have overwritten the funnel.
        catalogue->chosenFunnel = c.designer;
        SaveManager::LoadSettings();
        EXPECT_EQ(catalogue->chosenFunnel, c.expected) << c.version << " " << c.saved;
        EXPECT_EQ(catalogue->totalLevelsCompleted, 4) << "progress loads whatever the version";
        EXPECT_THAT(catalogue->collectedCrystals, ElementsAre(3));
    }
}

TEST_F(SaveBindingTest, ShortSkinArraysLeaveTheRestAndTutorialProgressGrows) {
    // All eight start unlocked, so the last three, which the five saved flags don't reach, can be
    // seen to keep their value.
    for (auto& s : skins->skinLibrarys[0].skins) s.unlocked = true;
    SaveFile f;
    f.alienSkinsUnlocked = std::vector<bool>{false, true, false, true, false};
    f.tutorialProgress = std::vector<std::int32_t>{1, 2, 3};
    WriteSave(f);
    SaveManager::LoadSettings();
    EXPECT_EQ(Flags(*skins, 0, true), (std::vector<bool>{false, true, false, true, false, true, true, true}));
    EXPECT_THAT(game->tutorialProgress, ElementsAre(1, 2, 3, 0));

    // Six entries are more than the four the game starts with, and the list grows to hold them;
    // the three saved before left the fourth at 0.
    f.tutorialProgress = std::vector<std::int32_t>{1, 2, 3, 4, 5, 6};
    WriteSave(f);
    SaveManager::LoadSettings();
    EXPECT_THAT(game->tutorialProgress, ElementsAre(1, 2, 3, 4, 5, 6));
}

TEST_F(SaveBindingTest, ChosenSkinsAreTakenOnlyAsOneValidEntryPerSkinType) {
    struct Case {
        std::vector<std::int32_t> saved;
        Ints loaded;
        bool warned;
    };
    // Entries are judged one by one against library sizes 8, 2 and 3. A lone 4 fills the first
    // place and leaves 0 in the others, five entries are cut to three, and in 9, -1, 2 the first
    // two become 0 while the valid 2 is kept.
    const Case cases[] = {{{3, 1, 2}, {3, 1, 2}, false},
                          {{4}, {4, 0, 0}, true},
                          {{1, 1, 1, 1, 1}, {1, 1, 1}, true},
                          {{9, -1, 2}, {0, 0, 2}, true}};  // skin 9 of 8 alien skins, and a negative number
    for (const Case& c : cases) {
        SaveFile f;
        f.chosenSkins = c.saved;
        WriteSave(f);
        // Both the choice and the log are reset, so neither a skin nor a warning from the previous
        // case can satisfy this one.
        skins->chosenSkins = {0, 0, 0};
        log.Clear();
        SaveManager::LoadSettings();
        EXPECT_EQ(skins->chosenSkins, c.loaded);
        EXPECT_EQ(log.Contains(Log::Level::Warning, "chosenSkins"), c.warned);
    }
}

TEST_F(SaveBindingTest, MissingManagersAreLoggedAndTheRestStillLoads) {
    SaveFile f = test::SampleSave();
    f.versionOnSave = Application::Version();
    WriteSave(f);

    // Only the static pointer is cleared; the catalogue object lives on, so the test can check
    // that the load left it alone.
    GameControl::levelManager = nullptr;
    SaveManager::LoadSettings();
    EXPECT_TRUE(log.Contains(Log::Level::Error, "Onload levelManager is null"));
    EXPECT_EQ(game->rvCount, 6);
    EXPECT_EQ(catalogue->totalLevelsCompleted, 0);

    GameControl::levelManager = catalogue;
    GameControl::skinManager = nullptr;
    // The load before this one may have set the flag, so it is cleared to make sure that a true
    // comes from the load without a skin manager.
    game->alreadyRated = false;
    log.Clear();
    SaveManager::LoadSettings();
    EXPECT_TRUE(log.Contains(Log::Level::Error, "Onload skinManager is null"));
    EXPECT_TRUE(game->alreadyRated) << "the rating flag is the game controller's and loads without skins";
    EXPECT_EQ(catalogue->totalLevelsCompleted, 15);

    GameControl::skinManager = skins;
    GameControl::inst = nullptr;
    // Emptied for the same reason: the key count seen below must come from the load without a game
    // controller.
    catalogue->collectedKeys.clear();
    log.Clear();
    SaveManager::LoadSettings();
    EXPECT_TRUE(log.Contains(Log::Level::Error, "Onload Gamecontrol instance is null"));
    EXPECT_THAT(catalogue->collectedKeys, ElementsAre(2));
    EXPECT_THAT(skins->chosenSkins, ElementsAre(3, 1, 0));
}

TEST_F(SaveBindingTest, AnUnreadableFileStartsFromDefaultsAndIsKept) {
    test::WriteBytes(SavePath(), test::Bytes(64, 0xAB));
    // A value other than the initial one shows that a failed load leaves the live members as they
    // are instead of resetting them.
    game->rvCount = 2;
    SaveManager::LoadSettings();
    EXPECT_EQ(game->rvCount, 2);
    EXPECT_EQ(catalogue->LevelSaveInfo(), Int3(0, 0, 0));
    EXPECT_GE(log.Count(Log::Level::Error), 1);
    int kept = 0;
    // The rejected file is kept in the save folder under a name that contains badSuffix; counting
    // the matches shows that there is exactly one such file.
    for (const auto& e : std::filesystem::directory_iterator(dir))
        kept += e.path().filename().string().find(SaveStore::badSuffix) != std::string::npos;
    EXPECT_EQ(kept, 1);
}

}  // namespace
}  // namespace zv
