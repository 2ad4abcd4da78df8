/*
 * Plays whole levels to a win, a loss or an early stop and checks what follows: screens, saved
 * progress, skin offers, analytics, adverts and the scene loaded next. The fixture registers scene
 * builders, StartGame wires the managers and lets the catalogue load the first level, and helpers
 * then step the game until a screen or mode appears. Waits are bounded by a number of steps, so a
 * stuck flow fails the test instead of hanging it. Options that shape a level must be set before
 * StartGame, since the builders read them when a scene loads.
 */
#include "GameFlowFixture.h"

#include "core/RewardedAdvert.h"
#include "core/SaveStore.h"
#include "platform/engine/Time.h"
#include "platform/services/HeadlessAdService.h"
#include "platform/services/TarvessaSDK.h"
#include "ui/DisplayReward.h"
#include "ui/MapControl.h"
#include "ui/MapTileControl.h"
#include "ui/SkinManager.h"
#include "ui/TimeZone.h"

#include <algorithm>

namespace zv::test {
namespace {

using GameMode = GameControl::GameMode;
using LevelEventType = AnalyticsService::LevelEventType;
using Provider = AnalyticsService::Provider;

// These are positions in the build list made in SetUp, where Splash is 0 and Main is 1. Reordering
// that list means changing these too.
constexpr int kRegularLevel = 2;
constexpr int kNextLevel = 3;
constexpr int kBonusLevel = 4;
// The bonus level returns to level index 0 at this section.
constexpr int kBonusReturnSection = 1;

// The main scene's managers and interface built by code beside a build list of real level scenes: two
// regular levels of two sections (one alien each) and a bonus level linked to the first. The catalogue
// loads, unloads and reloads them as in the game.
class OutcomeTest : public GameFlowFixture {
protected:
    void SetUp() override {
        GameFlowFixture::SetUp();
        ads = &Services::Install<HeadlessAdService>();
        // The SDK's settings are static, so a timeout set by one test would otherwise reach the
        // next. The reset is done both here and in TearDown.
        TarvessaSDK::Reset();
        std::vector<SceneManager::BuildEntry> list{{"Splash", [](Scene&) { return true; }},
                                                   {"Main", [](Scene&) { return true; }}};
        list.push_back({"Level 2", [this](Scene& s) { return BuildLevel(s, false); }});
        list.push_back({"Level 3", [this](Scene& s) { return BuildLevel(s, false); }});
        list.push_back({"Bonus", [this](Scene& s) { return BuildLevel(s, true); }});
        engine.Scenes().SetBuildList(std::move(list));
    }

    void TearDown() override {
        GameFlowFixture::TearDown();
        // The time scale is global and an advert sets it to 0. A test that stops at a failed
        // assertion during the pause would leave the following tests frozen.
        Time::SetTimeScale(1);
        TarvessaSDK::Reset();
    }

    // Runs on each load of a level scene, so a reloaded level is a new object starting again at
    // section 0 unless the game moves it on. The level is filled in by hand here: sections,
    // waypoints, aliens, rig, gun and reward display.
    bool BuildLevel(Scene& s, bool bonus) {
        SceneObject* root = engine.CreateDormantObject("Level", &s, nullptr);
        auto* built = root->AddComponent<LevelControl>();
        built->isBonusLevel = bonus;
        built->sections.assign(2, Section());
        for (int i = 0; i < 2; ++i) {
            SceneObject* node = engine.CreateDormantObject("W" + std::to_string(i), &s, root);
            // Waypoints lie along z at 2 for section 0 and 4 for section 1, so the ride always
            // leads forward.
            node->SetPosition(Vec3(0, 0, 2.0f * (i + 1)));
            built->sections[i].waypoints.emplace_back(node, std::vector<InteractPlayer>{}, 0.0f, 20.0f, nullptr);
            auto* alien = engine.CreateDormantObject("Alien " + std::to_string(i), &s, root)->AddComponent<Character>();
            // Tying alien i to section i gives each section exactly one target, and killing it
            // clears the section.
            alien->characterSection = i;
            alien->setInsideType = SkinManager::InsideType::Alien;
            alien->hitpoints = 1;
        }
        built->levelPlayer = engine.CreateDormantObject("Rig", &s, root)->AddComponent<PlayerCharacter>();
        built->levelGun = engine.CreateDormantObject("Gun", &s, root)->AddComponent<Gun>();
        built->displayReward = engine.CreateDormantObject("Reward Display", &s, root)->AddComponent<DisplayReward>();
        // The bonus level gets no map, even when the option is on.
        if (oneZoneMap && !bonus) {
            // A campaign of one zone: its tile is the last one.
            built->isActionLevel = actionLevels;
            SceneObject* board = engine.CreateDormantObject("Map", &s, built->displayReward->Owner());
            built->mapControl = board->AddComponent<MapControl>();
            SceneObject* tile = engine.CreateDormantObject("Present Day", &s, board);
            tile->SetActive(false);
            auto* zone = tile->AddComponent<TimeZone>();
            zone->mapTileControl = engine.CreateDormantObject("Art", &s, tile)->AddComponent<MapTileControl>();
            built->mapControl->timeZones.emplace_back(zone);
        }
        return true;
    }
    // Both flags are read by BuildLevel at load time, so changing them after the level has loaded
    // has no effect on it. actionLevels counts only together with oneZoneMap.
    bool oneZoneMap = false;
    bool actionLevels = false;

    // Makes a screen element under the interface's object. The seconds are its transition time;
    // the default of 0 leaves nothing to wait for, while 0.25 makes the flow wait out a real
    // transition.
    UITransition* Screen(const std::string& name, float seconds = 0) {
        UITransition* element = Element(name, ui->Owner());
        element->transitionTime = seconds;
        return element;
    }

    // The managers, the outcome screens, and the catalogue loading the level of the saved progress.
    void StartGame(std::vector<Int3> offers = {}) {
        skins = Make("Skins")->AddComponent<SkinManager>();
        // Library 1 gets skins 0 to 2, so an offer of skin 2 is the last valid one. The skin tests
        // read and write this library only.
        skins->skinLibrarys[1].skins.resize(3);
        SceneObject* catalogueObject = Make("Catalogue");
        // The catalogue stays inactive until the end of this method, so that it does not start
        // loading before its funnel, the main scene and the screens are in place.
        catalogueObject->SetActive(false);
        catalogue = catalogueObject->AddComponent<LevelManager>();
        LevelFunnel funnel;
        // Scene numbers in the funnel are one less than build indexes: build indexes 2 and 3 are
        // written as 1 and 2. They become level indexes 0 and 1.
        funnel.sceneNumbers = {kRegularLevel - 1, kNextLevel - 1};
        funnel.offerSkinLevels = std::move(offers);
        // Unlike the scene numbers, the link holds the bonus level's build index unshifted. It
        // reads as build index 4, level index 0, section 1.
        funnel.bonusLevelLinks = {Int3(kBonusLevel, 0, kBonusReturnSection)};
        catalogue->levelFunnels = {funnel};
        GameControl::levelManager = catalogue;
        // The interface must exist before the screens below can be attached to it.
        MakeMain();
        ui->loadingMessage = Screen("Loading");
        ui->foregroundPanel = Screen("Foreground", 0.25f);
        ui->backgroundPanel = Screen("Background");
        ui->winRewardUI_TopProgress = Screen("Top Progress", 0.25f);
        ui->winRewardUI_NextLevel = Screen("Next Level");
        ui->winRewardUI_Continue = Screen("Continue");
        ui->winRewardUI_ClaimDirect = Screen("Claim Direct");
        ui->loseUI = Screen("Lose", 0.25f);
        ui->bonusLoseUI = Screen("Bonus Lose");
        ui->rescueUI = Screen("Rescue");
        // Waking the catalogue comes last, as everything it and the outcome flow refer to is now
        // assigned.
        catalogueObject->SetActive(true);
    }

    // An element that was never assigned counts as not shown, so tests may ask about screens they
    // did not create.
    bool Shown(const Ref<UITransition>& element) const { return element && element->Owner()->ActiveSelf(); }
    int ActiveBuildIndex() {
        LevelControl* current = GameControl::CurrentLevel();
        // With no current level, as may happen between unloading and loading, the result is -1,
        // which matches no build index.
        return current ? current->Owner()->GetScene()->BuildIndex() : -1;
    }
    // The level of that build index has loaded and waits on its start screen.
    bool ReachStartScreenOf(int buildIndex) {
        // All three conditions are needed: the start screen alone could belong to the level being
        // left, and the level alone could be current while the catalogue is still loading.
        return StepUntil(
            [this, buildIndex] {
                return ActiveBuildIndex() == buildIndex && Shown(ui->levelStartUI) && !catalogue->Loading();
            },
            600);
    }
    // The start screen's start action, the ride, and the first touch.
    bool Play() {
        // A ride that never reaches the prompt returns false without pressing, so the caller's
        // assertion reports it at that point.
        if (!RideToPrompt()) return false;
        PressOnce();
        return true;
    }
    void KillSectionAliens() {
        // Works on the current section only, so a two-section level needs a second call after the
        // move to section 1. Entries may hold no character, and each death runs as a sequence on
        // the character itself.
        for (auto& entry : GameControl::CurrentSection().characterList)
            if (entry.character) entry.character->StartSequence(entry.character->SetStatusDead());
    }
    int Count(LevelEventType type, int levelNumber) const {
        int n = 0;
        // Level numbers in these events start at 1, so the level with index 0 is counted under 1.
        for (const auto& e : analytics->LevelEvents()) n += e.type == type && e.levelNumber == levelNumber;
        return n;
    }
    bool Sent(const std::string& name, Provider provider) const {
        for (const auto& e : analytics->CustomEvents())
            if (e.name == name && e.provider == provider) return true;
        return false;
    }

    // Filled by SetUp and StartGame respectively; skins is null until StartGame has run.
    HeadlessAdService* ads = nullptr;
    SkinManager* skins = nullptr;
};

TEST_F(OutcomeTest, TheLastAliensDeathWinsTheLevelAndLeadsToTheNextLevelsStartScreen) {
    StartGame();
    ASSERT_TRUE(ReachStartScreenOf(kRegularLevel));
    LevelControl* won = GameControl::CurrentLevel();
    ASSERT_TRUE(Play());
    KillSectionAliens();
    // Waiting for the section alone is not enough: the section changes before the ride to it has
    // necessarily ended, and the press that follows is meant for the Scanning mode.
    ASSERT_TRUE(
        StepUntil([won] { return won->currentSection == 1 && GameControl::CurrentMode() == GameMode::Scanning; }));
    PressOnce();
    KillSectionAliens();

    // The banner and the next-level prompt, each waited out, and nothing moves until the player presses.
    ASSERT_TRUE(StepUntil([this] { return Shown(ui->winRewardUI_NextLevel); }, 300));
    EXPECT_TRUE(Shown(ui->winRewardUI_TopProgress));
    // Exactly one event, so a win reported twice fails here.
    EXPECT_EQ(Count(LevelEventType::Complete, 1), 1);
    EXPECT_EQ(GameControl::CurrentMode(), GameMode::Finished);
    EXPECT_NE(std::count(haptics->Sent().begin(), haptics->Sent().end(), HapticsService::Effect::HeavyTap), 0);
    // Sixty steps without a press must leave the count at 0 and the foreground panel hidden, which
    // proves the flow waits for the player.
    Step(60);
    EXPECT_EQ(catalogue->totalLevelsCompleted, 0);
    EXPECT_FALSE(Shown(ui->foregroundPanel));

    PressOnce();
    ASSERT_TRUE(StepUntil([this] { return Shown(ui->foregroundPanel); }, 60));
    // The win screens must be gone by the time the next level waits on its start screen, not
    // merely covered by the panel.
    ASSERT_TRUE(ReachStartScreenOf(kNextLevel));
    EXPECT_FALSE(Shown(ui->winRewardUI_NextLevel));
    EXPECT_FALSE(Shown(ui->winRewardUI_TopProgress));
    EXPECT_FALSE(Shown(ui->foregroundPanel));
    EXPECT_EQ(catalogue->totalLevelsCompleted, 1);
    EXPECT_EQ(catalogue->currentLevelNo, 1);
    EXPECT_EQ(GameControl::CurrentLevel()->currentSection, 0);
    EXPECT_EQ(GameControl::CurrentMode(), GameMode::StopControls);
}

// A game closed on the win screen keeps the win: the save already holds the next level, with no section of
// it played, and going on to the next level counts the won level once, in memory and on disk.
TEST_F(OutcomeTest, TheWinIsSavedOnTheWinScreenAndCountedOnce) {
    StartGame();
    ASSERT_TRUE(ReachStartScreenOf(kRegularLevel));
    LevelControl* won = GameControl::CurrentLevel();
    ASSERT_TRUE(Play());
    KillSectionAliens();
    ASSERT_TRUE(
        StepUntil([won] { return won->currentSection == 1 && GameControl::CurrentMode() == GameMode::Scanning; }));
    PressOnce();
    KillSectionAliens();
    ASSERT_TRUE(StepUntil([this] { return Shown(ui->winRewardUI_NextLevel); }, 300));

    // A fresh store reads what was written, independent of the catalogue's values in memory. The
    // two differ here: the save says 1 level completed while the catalogue still says 0.
    const SaveFile onWinScreen = SaveStore().Load().saveFile;
    EXPECT_EQ(onWinScreen.totalLevelsCompleted, 1);
    EXPECT_EQ(onWinScreen.levelSectionsCompleted, 0);
    EXPECT_EQ(onWinScreen.highestLevel, 1);
    // A restart resumes at the level after the one won.
    EXPECT_EQ(catalogue->LevelNoFor(onWinScreen.totalLevelsCompleted), 1);
    // What the win screen reads is still the level being left.
    EXPECT_EQ(catalogue->totalLevelsCompleted, 0);
    EXPECT_EQ(catalogue->currentLevelNo, 0);

    PressOnce();
    ASSERT_TRUE(ReachStartScreenOf(kNextLevel));
    EXPECT_EQ(catalogue->totalLevelsCompleted, 1);
    // The recorded win is used up on moving on. If it were counted again, the save checked below
    // would hold 2 instead of 1.
    EXPECT_FALSE(catalogue->VictoryRecorded());
    EXPECT_EQ(SaveStore().Load().saveFile.totalLevelsCompleted, 1);
}

// One way to lose: the suffix of the test's name, the reason handed to the session, and the exact
// text the screen must show.
struct FailCase {
    const char* name;
    GameSession::FailReason reason;
    const char* shown;
};

class FailReasonTest : public OutcomeTest, public ::testing::WithParamInterface<FailCase> {};

// The failure screen says why the level was lost, and the reason does not outlive the screen.
TEST_P(FailReasonTest, TheFailureScreenSaysWhyTheLevelWasLost) {
    StartGame();
    ui->loseReasonText = Make("Reason", ui->loseUI->Owner())->AddComponent<Text>();
    ASSERT_TRUE(ReachStartScreenOf(kRegularLevel));
    ASSERT_TRUE(Play());
    // The outcome is reported straight to the session, so no citizen or alien has to be set up to
    // produce the reason.
    GameSession::Current().LevelOutcome(false, GetParam().reason);
    ASSERT_TRUE(StepUntil([this] { return Shown(ui->loseUI); }, 300));
    EXPECT_EQ(ui->loseReasonText->GetText(), GetParam().shown);
    // Had the reason stayed, a later loss without one would show this loss's text.
    EXPECT_EQ(GameSession::Current().failReason, GameSession::FailReason::Unknown);
}

INSTANTIATE_TEST_SUITE_P(
    Reasons, FailReasonTest,
    ::testing::Values(FailCase{"ZappedCitizen", GameSession::FailReason::ZappedCitizen, "You zapped a citizen!"},
                      FailCase{"AlienAttack", GameSession::FailReason::AlienAttack, "An alien got you!"},
                      FailCase{"Unknown", GameSession::FailReason::Unknown, "The aliens got away with it"}),
    [](const auto& info) { return std::string(info.param.name); });

// The first two flags set up the case, claimed already or accepted now. The last two are expected
// results: whether the skin ends up claimed, and which skin index of library 1 is chosen.
struct SkinOfferCase {
    const char* name;
    bool alreadyClaimed;
    bool accept;
    bool claimed;
    int chosen;
};

class SkinOfferTest : public OutcomeTest, public ::testing::WithParamInterface<SkinOfferCase> {};

TEST_P(SkinOfferTest, TheOfferedSkinIsClaimedWhenAcceptedAndOnlyUnlockedWhenRejected) {
    const SkinOfferCase& c = GetParam();
    // The offer reads as level index 0, library 1, skin 2, so it comes up after winning the first
    // level.
    StartGame({Int3(0, 1, 2)});
    // Must follow StartGame, which creates the libraries, and precede the win, where the offer is
    // decided.
    if (c.alreadyClaimed) skins->skinLibrarys[1].skins[2].unlocked = skins->skinLibrarys[1].skins[2].claimed = true;
    ASSERT_TRUE(ReachStartScreenOf(kRegularLevel));
    // Starting in the last section makes a single kill win the level, as section 1 is the second
    // of two.
    GameControl::CurrentLevel()->currentSection = 1;
    ASSERT_TRUE(Play());
    KillSectionAliens();

    // A skin claimed before brings no offer, so that case goes straight to the next-level prompt.
    if (!c.alreadyClaimed) {
        ASSERT_TRUE(StepUntil([this] { return Shown(ui->winRewardUI_ClaimDirect); }, 600));
        Step(30);
        EXPECT_FALSE(Shown(ui->winRewardUI_NextLevel));  // the bottom button waits for the answer
        if (c.accept)
            ui->RewardAccepted();
        else
            ui->RewardRejected();
    }
    ASSERT_TRUE(StepUntil([this] { return Shown(ui->winRewardUI_NextLevel); }, 300));
    EXPECT_FALSE(Shown(ui->winRewardUI_ClaimDirect));
    const SkinManager::Skin& skin = skins->skinLibrarys[1].skins[2];
    // The skin is unlocked in all three cases; only claiming and choosing depend on the answer.
    EXPECT_TRUE(skin.unlocked);
    EXPECT_EQ(skin.claimed, c.claimed);
    EXPECT_EQ(skins->chosenSkins[1], c.chosen);
}

// Accepting claims skin 2 and also puts it on, so the chosen index becomes 2. Rejecting leaves
// skin 0 chosen, and so does a skin claimed earlier, since nothing is offered that could change
// the choice.
INSTANTIATE_TEST_SUITE_P(Answers, SkinOfferTest,
                         ::testing::Values(SkinOfferCase{"accepted", false, true, true, 2},
                                           SkinOfferCase{"rejected", false, false, false, 0},
                                           SkinOfferCase{"claimed_before", true, false, true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The level's kind, and whether the restart prompt is expected after winning it.
struct LastZoneCase {
    const char* name;
    bool actionLevel;
    bool restart;
};

class LastZoneTest : public OutcomeTest, public ::testing::WithParamInterface<LastZoneCase> {};

// Every level of the last zone sits on the last tile; only its action level completes the campaign.
TEST_P(LastZoneTest, TheRestartPromptFollowsOnlyTheLastZonesActionLevel) {
    const LastZoneCase& c = GetParam();
    // Set before StartGame, because the level is built with or without its map while loading.
    oneZoneMap = true;
    actionLevels = c.actionLevel;
    StartGame();
    ui->winRewardUI_Restart = Screen("Restart");
    ui->winRewardUI_NextLevelLow = Screen("Next Level Low");
    ui->winRewardUI_TopActionA = Screen("Top Action");
    ASSERT_TRUE(ReachStartScreenOf(kRegularLevel));
    ASSERT_TRUE(GameControl::CurrentLevel()->mapControl);
    GameControl::CurrentLevel()->currentSection = 1;
    ASSERT_TRUE(Play());
    KillSectionAliens();
    // Any of the three prompts ends the wait, so a wrong one is reported by the check below
    // instead of running out the steps.
    ASSERT_TRUE(StepUntil(
        [this] {
            return Shown(ui->winRewardUI_Restart) || Shown(ui->winRewardUI_NextLevel) ||
                   Shown(ui->winRewardUI_NextLevelLow);
        },
        900));
    EXPECT_EQ(Shown(ui->winRewardUI_Restart), c.restart);
    // The event is tied to completing the campaign, so it must be absent after the regular level
    // even though that level sits on the same tile.
    EXPECT_EQ(Sent("Completed with 0", Provider::ProductAnalytics), c.actionLevel);
}

INSTANTIATE_TEST_SUITE_P(Levels, LastZoneTest,
                         ::testing::Values(LastZoneCase{"regular_level", false, false},
                                           LastZoneCase{"action_level", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OutcomeTest, AnOfferNamingNoSkinIsSkippedWithAWarning) {
    // Library 7 is asked for skin 1. The win must go on to the next-level prompt as if there were
    // no offer, leaving a warning that names the pair.
    StartGame({Int3(0, 7, 1)});
    ASSERT_TRUE(ReachStartScreenOf(kRegularLevel));
    GameControl::CurrentLevel()->currentSection = 1;
    ASSERT_TRUE(Play());
    KillSectionAliens();
    ASSERT_TRUE(StepUntil([this] { return Shown(ui->winRewardUI_NextLevel); }, 300));
    EXPECT_FALSE(Shown(ui->winRewardUI_ClaimDirect));
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "Offered skin (7, 1) does not exist"));
}

TEST_F(OutcomeTest, ALevelEndedEarlyContinuesWithTheNextSectionAfterThePress) {
    StartGame();
    ASSERT_TRUE(ReachStartScreenOf(kRegularLevel));
    // Ends the play after each section, so clearing section 0 already brings up an outcome screen,
    // with Continue in place of the next-level prompt.
    game->stopAfterSection = GameControl::StopAfterSection::Always;
    LevelControl* level = GameControl::CurrentLevel();
    ASSERT_TRUE(Play());
    KillSectionAliens();
    ASSERT_TRUE(StepUntil([this] { return Shown(ui->winRewardUI_Continue); }, 300));
    // The level has moved to section 1 before the press; the press only lets play go on.
    EXPECT_EQ(level->currentSection, 1);
    PressOnce();
    ASSERT_TRUE(StepUntil([] { return GameControl::CurrentMode() == GameMode::Scanning; }, 300));
    EXPECT_FALSE(Shown(ui->winRewardUI_Continue));
    EXPECT_FALSE(Shown(ui->winRewardUI_TopProgress));
    EXPECT_EQ(GameControl::CurrentLevel(), level);  // no scene was loaded
    EXPECT_EQ(catalogue->totalLevelsCompleted, 0);
    // A stop after a section is no win of the level: nothing of it is saved as won.
    EXPECT_FALSE(catalogue->VictoryRecorded());
    EXPECT_EQ(SaveStore().Load().saveFile.totalLevelsCompleted, 0);
}

TEST_F(OutcomeTest, FailingARegularLevelReloadsItAtTheSectionWhereItWasLost) {
    StartGame();
    ASSERT_TRUE(ReachStartScreenOf(kRegularLevel));
    LevelControl* lost = GameControl::CurrentLevel();
    // A plain pointer cannot tell the reloaded level from the lost one: the new one may take its memory.
    Ref<LevelControl> lostLevel(lost);
    ASSERT_TRUE(Play());
    KillSectionAliens();
    ASSERT_TRUE(
        StepUntil([lost] { return lost->currentSection == 1 && GameControl::CurrentMode() == GameMode::Scanning; }));
    PressOnce();

    // The loss is produced by hand in section 1: the mode is set to Finished first, then the
    // failure is reported.
    GameControl::SetMode(GameMode::Finished);
    GameControl::LevelOutcome(false);
    EXPECT_EQ(Count(LevelEventType::Fail, 1), 1);
    Step(30);
    EXPECT_FALSE(Shown(ui->loseUI));  // the failure sinks in for two seconds first
    ASSERT_TRUE(StepUntil([this] { return Shown(ui->loseUI); }, 300));
    // A further 60 steps without a press must not start the reload, so the screen waits for the
    // player.
    Step(60);
    EXPECT_FALSE(catalogue->Loading());
    PressOnce();
    ASSERT_TRUE(StepUntil([this] { return catalogue->Loading(); }, 120));
    EXPECT_TRUE(Shown(ui->foregroundPanel));

    ASSERT_TRUE(ReachStartScreenOf(kRegularLevel));
    LevelControl* again = GameControl::CurrentLevel();
    // The reference empties when its object is destroyed, which shows that the level was really
    // loaded anew and not just reset.
    EXPECT_FALSE(lostLevel) << "the lost level's scene was unloaded";
    EXPECT_NE(again, nullptr);
    // A fresh level starts at section 0, so the 1 here was carried over from the lost one.
    EXPECT_EQ(again->currentSection, 1);
    EXPECT_EQ(catalogue->totalLevelsCompleted, 0);
    ASSERT_TRUE(Play());
    // One alien, as built for that section; characters left over from the lost level would raise
    // the count.
    EXPECT_EQ(GameControl::CurrentSection().characterList.size(), 1u);
}

// A failed bonus level: the decision screen, then the revive advert or the way back to the regular level.
class BonusFailTest : public OutcomeTest {
protected:
    // Into the bonus level from the regular level's start screen, played, and lost.
    void FailInBonusLevel() {
        StartGame();
        ASSERT_TRUE(ReachStartScreenOf(kRegularLevel));
        // Off the screen first, so the bonus level's own start screen is the one waited for.
        UIControl::HideUIElement(ui->levelStartUI);
        // Takes the build index, as the bonus link does, not a level index.
        ASSERT_TRUE(catalogue->LoadSpecificScene(kBonusLevel));
        ASSERT_TRUE(ReachStartScreenOf(kBonusLevel));
        bonus = GameControl::CurrentLevel();
        ASSERT_TRUE(Play());
        GameControl::SetMode(GameMode::Finished);
        GameControl::LevelOutcome(false);
        // Bonus losses have no long delay: the decision screen must be up within 30 steps, a time
        // after which a regular loss still shows nothing.
        ASSERT_TRUE(StepUntil([this] { return Shown(ui->bonusLoseUI); }, 30));
    }
    // The regular level was left at section 0, so finding it at section 1 shows that the link's
    // section was applied.
    bool BackInTheRegularLevel() {
        return ReachStartScreenOf(kRegularLevel) && GameControl::CurrentLevel()->currentSection == kBonusReturnSection;
    }
    // Kept to check that a revive goes on in this same level object.
    LevelControl* bonus = nullptr;
};

TEST_F(BonusFailTest, DecliningTheReviveReturnsToTheRegularLevelAtItsLinkedSection) {
    FailInBonusLevel();
    Step(30);
    EXPECT_TRUE(Shown(ui->bonusLoseUI));  // waits for the decision, not for a press
    // Decision 0 declines the revive, so no advert is asked for, as the empty placement list
    // shows.
    ui->MakeDecision(0);
    ASSERT_TRUE(BackInTheRegularLevel());
    EXPECT_TRUE(ads->Placements().empty());
    // The event is static, so a listener left behind would outlive this test and answer later
    // decisions.
    EXPECT_EQ(UIControl::OnDecisionMade.Count(), 0);
}

TEST_F(BonusFailTest, AGrantedReviveGoesOnInTheBonusLevelWhereItStood) {
    FailInBonusLevel();
    ui->MakeDecision(1);
    ASSERT_TRUE(StepUntil([this] { return ads->HasPending(); }, 30));
    // The pause begins while the advert is merely pending, before it starts to show.
    EXPECT_EQ(Time::TimeScale(), 0);
    ads->Start();
    Step(30);
    EXPECT_EQ(Time::TimeScale(), 0);  // paused for as long as the advert shows
    // Finishing and succeeding are separate signals: the first ends the showing, the second grants
    // the reward.
    ads->Finish();
    ads->Succeed();
    ASSERT_TRUE(StepUntil([this] { return Shown(ui->findUI); }, 60));
    EXPECT_EQ(Time::TimeScale(), 1);
    EXPECT_EQ(GameControl::CurrentMode(), GameMode::Scanning);
    EXPECT_EQ(ads->Placements(), std::vector<std::string>{"FirstRewardedVideo"});
    // The count moves from 0 to 1. Being 0 when the advert was requested, it gave the first
    // placement name.
    EXPECT_EQ(game->rvCount, 1);
    EXPECT_TRUE(Sent("RV_revive", Provider::AppAnalytics));
    EXPECT_TRUE(Sent("RV_revive", Provider::ProductAnalytics));
    PressOnce();
    EXPECT_FALSE(Shown(ui->findUI));
    Step(60);
    // The same object is still current and nothing is loading, so the player goes on without a
    // reload.
    EXPECT_EQ(GameControl::CurrentLevel(), bonus);
    EXPECT_FALSE(catalogue->Loading());
}

// The count of adverts before this one decides the placement name expected: 1 gives the second
// name, 3 gives none.
struct NotGrantedCase {
    const char* name;
    int rvCountBefore;
    const char* placement;
};

class ReviveNotGrantedTest : public BonusFailTest, public ::testing::WithParamInterface<NotGrantedCase> {};

TEST_P(ReviveNotGrantedTest, AnAdvertClosedEarlyReturnsToTheRegularLevel) {
    const NotGrantedCase& c = GetParam();
    FailInBonusLevel();
    // Has to come after the helper, which creates the game, and before the decision, which picks
    // the placement from this count.
    game->rvCount = c.rvCountBefore;
    // Decision 2 asks for an advert just as 1 does.
    ui->MakeDecision(2);
    ASSERT_TRUE(StepUntil([this] { return ads->HasPending(); }, 30));
    ads->Start();
    ads->Fail();
    ASSERT_TRUE(BackInTheRegularLevel());
    EXPECT_EQ(Time::TimeScale(), 1);
    EXPECT_EQ(ads->Placements(), std::vector<std::string>{c.placement});
    // The count rises even though no reward was given, so a failed advert still moves on to the
    // next placement name.
    EXPECT_EQ(game->rvCount, c.rvCountBefore + 1);
    EXPECT_FALSE(Sent("RV_revive", Provider::AppAnalytics));
}

// The fourth advert ever watched goes without a placement name.
INSTANTIATE_TEST_SUITE_P(Placements, ReviveNotGrantedTest,
                         ::testing::Values(NotGrantedCase{"second_advert", 1, "SecondRewardedVideo"},
                                           NotGrantedCase{"fourth_advert", 3, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BonusFailTest, AnAdvertThatNeverAnswersEndsThePauseAndCountsAsNotGranted) {
    // SetUp resets the SDK, so the shorter timeout is set here, before the advert is requested.
    TarvessaSettings settings;
    settings.rewardedAdTimeoutSeconds = 2;
    TarvessaSDK::SetSettings(settings);
    FailInBonusLevel();
    ui->MakeDecision(1);
    ASSERT_TRUE(StepUntil([this] { return ads->HasPending(); }, 30));
    // About one second in, half of the timeout, the game must still be paused.
    Step(60);
    EXPECT_EQ(Time::TimeScale(), 0);
    // The timeout has to run on unscaled time: with the scale at 0, scaled time would never
    // advance and the pause would never end.
    ASSERT_TRUE(StepUntil([] { return Time::TimeScale() == 1; }, 600));
    EXPECT_EQ(ads->CancelCount(), 1);
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "gave no result within 2 s"));
    ASSERT_TRUE(BackInTheRegularLevel());
    EXPECT_FALSE(Sent("RV_revive", Provider::AppAnalytics));
}

// The argument is the number watched so far, so 0 names the first. From 3 on the name stays empty.
TEST(RewardedAdvertPlacement, FollowsTheCountOfAdvertsWatched) {
    EXPECT_EQ(RewardedAdvert::Placement(0), "FirstRewardedVideo");
    EXPECT_EQ(RewardedAdvert::Placement(1), "SecondRewardedVideo");
    EXPECT_EQ(RewardedAdvert::Placement(2), "ThirdRewardedVideo");
    EXPECT_EQ(RewardedAdvert::Placement(3), "");
    EXPECT_EQ(RewardedAdvert::Placement(40), "");
}

TEST_F(GameFlowFixture, RewardedAdvertEventsNameTheAdvertAndWhereASkinWasClaimed) {
    MakeMain();
    // The offer's first value selects the kind: -1 for rewards that are no skin, told apart by the
    // second value, 2 for the scanner and 1 for the gun. The skins' product event adds the place,
    // Victory or Menu, and the second value, as in "RV_claimgun_Menu_3".
    struct Case {
        Int2 offer;
        bool victory;
        const char* app;
        const char* product;
    };
    const Case cases[] = {
        {Int2(-1, 0), false, "RV_revealGems", "RV_revealGems"},
        {Int2(-1, 1), false, "RV_revive", "RV_revive"},
        {Int2(-1, 2), true, "RV_GetMissedGems", "RV_GetMissedGems"},
        {Int2(2, 7), true, "RV_claimscanner", "RV_claimscanner_Victory_7"},
        {Int2(1, 3), false, "RV_claimgun", "RV_claimgun_Menu_3"},
    };
    for (const Case& c : cases) {
        game->RVEvents(c.offer, c.victory);
        const auto& events = analytics->CustomEvents();
        ASSERT_GE(events.size(), 2u);
        // Each call sends a pair, the app event first, so the newest two entries are compared in
        // that order.
        EXPECT_EQ(events[events.size() - 2],
                  (HeadlessAnalyticsService::CustomEvent{c.app, AnalyticsService::Provider::AppAnalytics}));
        EXPECT_EQ(events.back(),
                  (HeadlessAnalyticsService::CustomEvent{c.product, AnalyticsService::Provider::ProductAnalytics}));
    }
    const size_t before = analytics->CustomEvents().size();
    // An unknown reward such as (-1, 5) or an unsupported library such as 0 or 3 sends nothing at
    // all.
    for (Int2 none : {Int2(-1, 5), Int2(0, 1), Int2(3, 1)}) game->RVEvents(none, true);
    EXPECT_EQ(analytics->CustomEvents().size(), before);
}

TEST_F(OutcomeTest, TheRatingPromptWaitsForAnAnswerAndIsSkippedWhenItIsMissing) {
    StartGame();
    ASSERT_TRUE(ReachStartScreenOf(kRegularLevel));
    // StartGame leaves the rating screen unassigned, so the sequence must end by itself within a
    // step.
    SequenceHandle skipped = game->StartSequence(game->AndroidRateUs());
    Step();
    EXPECT_FALSE(skipped.IsRunning()) << "no prompt on screen: nobody could ever answer it";

    ui->ratingUI_A = Screen("Rating A");
    SequenceHandle asked = game->StartSequence(game->AndroidRateUs());
    Step(30);
    EXPECT_TRUE(asked.IsRunning());
    EXPECT_TRUE(Shown(ui->ratingUI_A));
    // Setting an answer is what ends the wait; until then the sequence stays alive with the prompt
    // shown.
    ui->rated = -1;  // "not now"
    ASSERT_TRUE(StepUntil([&asked] { return !asked.IsRunning(); }, 60));
}

}  // namespace
}  // namespace zv::test
