/*
 * Drives the game controller through its reminder, level start, prompts, interactions and events,
 * then plays a whole campaign step from loaded scenes. Most tests build a small world by hand with
 * the fixture: the main objects first, then a level with its sections and characters, then steps
 * of simulated time until a screen or mode is reached. The order matters, because later helpers
 * use the objects made by earlier ones. The last fixture loads real scene files instead and
 * restarts the game to prove that progress is saved.
 */
#include "GameFlowFixture.h"
#include "ShippedContent.h"
#include "core/GameTypes.h"

#include "characters/CharacterTypes.h"
#include "collectables/CollectableTypes.h"
#include "core/CoreTypes.h"
#include "core/SaveManager.h"
#include "platform/data/Content.h"
#include "platform/data/Validator.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/UiTypes.h"
#include "player/CameraControl.h"
#include "player/PlayerTypes.h"
#include "tools/ToolTypes.h"
#include "triggers/TriggerTypes.h"
#include "ui/GameUiTypes.h"

#include <ctime>

namespace zv::test {
namespace {

using GameMode = GameControl::GameMode;
using Clock = std::chrono::system_clock;

// Builds a time point from local calendar fields. The tm structure counts years from 1900 and
// months from 0, so May 2024 is stored as 124 and 4. A tm_isdst of -1 lets mktime work out whether
// daylight saving applies, so that 12 means noon on the clock in summer and winter alike.
Clock::time_point Local(int year, int month, int day, int hour, int minute, int second = 0) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    t.tm_isdst = -1;
    return Clock::from_time_t(std::mktime(&t));
}

class GameControlTest : public GameFlowFixture {};

// The number is 163 less the rescued count, held at zero from below: 100 rescued leaves 63, and
// 500 rescued gives 0 rather than -337. There is no upper limit, so -5 gives 168.
TEST(GameControlReminder, TextCountsDownFromTheCitizensToSaveAndStopsAtZero) {
    struct Case {
        int totalRescued;
        const char* text;
    };
    const Case cases[] = {
        {0, "Come back! You still have 163 citizens to save!"},
        {100, "Come back! You still have 63 citizens to save!"},
        {163, "Come back! You still have 0 citizens to save!"},
        {500, "Come back! You still have 0 citizens to save!"},
        {-5, "Come back! You still have 168 citizens to save!"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameControl::ReminderFor(c.totalRescued, Clock::now()).text, c.text) << c.totalRescued;
    }
}

// Besides the hour of the day, the cases cross the end of a month, the end of a year and the leap
// day of 2024, where adding one to the day number must carry over correctly.
TEST(GameControlReminder, FiresAtNoonOfTheNextLocalDayWhateverTheHour) {
    struct Case {
        Clock::time_point now;
        Clock::time_point expected;
    };
    const Case cases[] = {
        {Local(2024, 5, 10, 11, 0), Local(2024, 5, 11, 12, 0)},  // before noon: still tomorrow, not today
        {Local(2024, 5, 10, 12, 0), Local(2024, 5, 11, 12, 0)},
        {Local(2024, 5, 10, 0, 0), Local(2024, 5, 11, 12, 0)},
        {Local(2024, 5, 10, 23, 59, 59), Local(2024, 5, 11, 12, 0)},
        {Local(2024, 5, 31, 18, 0), Local(2024, 6, 1, 12, 0)},
        {Local(2024, 12, 31, 9, 30), Local(2025, 1, 1, 12, 0)},
        {Local(2024, 2, 28, 15, 0), Local(2024, 2, 29, 12, 0)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameControl::NextNoon(c.now), c.expected) << Clock::to_time_t(c.now);
    }
}

TEST_F(GameControlTest, LosingFocusSchedulesTheDailyReminderWithItsFixedTexts) {
    const Clock::time_point now = Local(2024, 5, 10, 11, 0);
    // Fixes the time the game sees, so the fire time can be compared exactly instead of within a
    // tolerance.
    Application::SetClock([now] { return now; });
    MakeMain();
    // 163 less 13 gives the 150 in the expected text.
    game->totalRescued = 13;
    engine.SetApplicationFocus(false);

    // A fatal check, because the next line indexes the first entry.
    ASSERT_EQ(notifications->Scheduled().size(), 1u);
    const LocalNotification& n = notifications->Scheduled()[0];
    EXPECT_EQ(n.title, "Don't let the Zozez Evur Win!");
    EXPECT_EQ(n.text, "Come back! You still have 150 citizens to save!");
    EXPECT_EQ(n.fireTime, Local(2024, 5, 11, 12, 0));
    EXPECT_EQ(n.repeatInterval, std::chrono::hours(24));
    EXPECT_EQ(n.smallIcon, "icon_0");
    EXPECT_EQ(n.largeIcon, "icon_1");
    EXPECT_EQ(n.customData, "Opened from Notification");
}

// The main objects made by the fixture include none of these three managers. The controller
// reports each one and carries on, which is why other tests here start from three logged errors.
TEST_F(GameControlTest, CreationWithoutManagersLogsEachAndSchedulesNothing) {
    MakeMain();
    EXPECT_TRUE(log.Contains(Log::Level::Error, "Player Input Script not found"));
    EXPECT_TRUE(log.Contains(Log::Level::Error, "Skin Manager Script not found"));
    EXPECT_TRUE(log.Contains(Log::Level::Error, "Level Manager Script not found"));
    EXPECT_TRUE(notifications->Scheduled().empty());
    // The starting reveal gem is granted once.
    EXPECT_EQ(game->freeRevealGemGiven, 1);
    EXPECT_EQ(game->revealGemUsesAcquired, 1);
    EXPECT_EQ(game->tutorialProgress, std::vector<int>(4, 0));
}

// The newcomer gives way, not the first controller. Its whole object goes with it, and the step
// gives that removal time to happen before the lookup by name.
TEST_F(GameControlTest, ASecondControllerDestroysItsOwnObjectAndLeavesTheFirstInCharge) {
    MakeMain();
    SceneObject* second = Make("Game Again");
    second->AddComponent<GameControl>();
    Step();
    EXPECT_EQ(GameControl::inst.Get(), game);
    EXPECT_TRUE(Ref<SceneObject>(game->Owner()));
    EXPECT_EQ(engine.FindObject("Game Again"), nullptr);
}

TEST_F(GameControlTest, CurrentSectionOutOfRangeLogsAndFallsBackToTheFirst) {
    MakeMain();
    MakeLevel({1, 1, 1}, false, false);
    GameSession::Current().level = level;
    // Marks the first section, so the fallback can be recognised by its value.
    level->sections[0].leftYRotationRange = 42;
    // With three sections, 3 is the first index past the end, next to a negative one and one far
    // outside.
    for (int index : {3, -1, 99}) {
        // Without this, a message from an earlier round could be mistaken for the current one.
        log.Clear();
        level->currentSection = index;
        EXPECT_EQ(GameControl::CurrentSection().leftYRotationRange, 42) << index;
        EXPECT_TRUE(
            log.Contains(Log::Level::Error, fmt::format("CurrentSection {0} out of bounds on scene -1", index)));
    }
    level->currentSection = 2;
    log.Clear();
    // Comparing addresses proves that the level's own section is returned and not a copy, so
    // changes made through the reference reach the level.
    EXPECT_EQ(&GameControl::CurrentSection(), &level->sections[2]);
    EXPECT_EQ(log.Count(Log::Level::Error), 0);
}

// Here there is no first section to fall back to, so the controller has to supply an empty one of
// its own.
TEST_F(GameControlTest, CurrentSectionOfALevelWithoutSectionsIsAnEmptySectionNotAReadPastTheEnd) {
    MakeMain();
    MakeLevel({}, false, false);
    GameSession::Current().level = level;
    level->sections.clear();
    Section& s = GameControl::CurrentSection();
    EXPECT_TRUE(s.waypoints.empty());
    EXPECT_TRUE(s.characterList.empty());
}

TEST_F(GameControlTest, InteractFiresAtOnceOrAfterItsDelayAndSkipsATargetDestroyedMeanwhile) {
    MakeMain();
    auto* now = Make("Now")->AddComponent<InteractionCounter>();
    auto* later = Make("Later")->AddComponent<InteractionCounter>();
    SceneObject* goneObject = Make("Gone");
    auto* gone = goneObject->AddComponent<InteractionCounter>();

    // The last argument picks the action: false triggers the target, true resets it. A delay of 0
    // acts within the call itself, so no step is needed before the checks.
    GameControl::Interact(InteractPlayer(now, 0, false));
    GameControl::Interact(InteractPlayer(now, 0, true));
    EXPECT_EQ(now->triggered, 1);
    EXPECT_EQ(now->reset, 1);

    GameControl::Interact(InteractPlayer(later, 0.5f, false));
    GameControl::Interact(InteractPlayer(gone, 0.5f, false));
    // A missing target is accepted and adds nothing to the log, which the error count at the end
    // confirms.
    GameControl::Interact(InteractPlayer(nullptr, 0.5f, false));
    Step(20);  // a third of a second
    EXPECT_EQ(later->triggered, 0);
    // Destroyed while its interaction is still waiting, so the delayed call has to notice that the
    // target is gone.
    Component::Destroy(goneObject);
    Step(20);
    EXPECT_EQ(later->triggered, 1);
    EXPECT_EQ(log.Count(Log::Level::Error), 3);  // only the three missing managers at creation
}

TEST_F(GameControlTest, ADelayedInteractionOutlivesTheComponentThatAskedForIt) {
    MakeMain();
    auto* target = Make("Target")->AddComponent<InteractionCounter>();
    SceneObject* asker = Make("Asker");
    asker->AddComponent<InteractionCounter>();
    GameControl::Interact(InteractPlayer(target, 0.2f, false));
    asker->SetActive(false);
    // The delay of 0.2 seconds is 12 steps, well within these 20.
    Step(20);
    EXPECT_EQ(target->triggered, 1);
}

// The call logs the error and leaves the session without a current level.
TEST_F(GameControlTest, StartingANullLevelIsLogged) {
    MakeMain();
    game->StartLevel(nullptr);
    EXPECT_TRUE(log.Contains(Log::Level::Error, "Trying to start a null level"));
    EXPECT_EQ(GameControl::CurrentLevel(), nullptr);
}

// The main scene's camera and lighting give way to the level's own, and only to them.
TEST_F(GameControlTest, DefaultCameraAndLightingStayOnForALevelWithoutItsOwn) {
    struct Case {
        bool levelCamera;
        bool levelLighting;
    };
    // Runs the four combinations, because camera and lighting are decided independently: a level
    // may bring one and keep the default for the other.
    for (Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        SCOPED_TRACE(fmt::format("level camera {}, level lighting {}", c.levelCamera, c.levelLighting));
        MakeMain();
        SceneObject* mainCam = Make("Main Camera");
        game->defaultCamera = mainCam->AddComponent<CameraControl>();
        SceneObject* sun = Make("Sun");
        game->defaultLighting = sun;
        MakeLevel({1}, false, false);
        if (c.levelCamera) level->levelCamera = Make("Level Camera", levelObject)->AddComponent<CameraControl>();
        if (c.levelLighting) level->levelLighting = Make("Level Light", levelObject);

        game->StartLevel(level);
        EXPECT_EQ(GameControl::activeCamera(), c.levelCamera ? level->levelCamera.Get() : game->defaultCamera.Get());
        // A default that has been replaced must be switched off as well, or both would be on at
        // once.
        EXPECT_EQ(mainCam->ActiveSelf(), !c.levelCamera);
        EXPECT_EQ(GameControl::activeLighting(), c.levelLighting ? level->levelLighting.Get() : sun);
        EXPECT_EQ(sun->ActiveSelf(), !c.levelLighting);
        // Each round needs a world of its own. A controller left over from this round would make
        // the next one count as a second controller and destroy itself. The fixture's scene goes
        // with the unload, so a new one takes its place.
        engine.Scenes().UnloadAll();
        scene = engine.Scenes().CreateScene("Test");
    }
}

// Neither the main scene nor the level has a camera or lighting here. Both gaps are logged as
// errors, but they must not stop the level from loading and waiting with the controls off.
TEST_F(GameControlTest, MissingCameraAndLightingAreLoggedAndTheLevelStillReachesItsStartScreen) {
    MakeMain();
    MakeLevel({1});
    ASSERT_TRUE(ReachStartScreen());
    EXPECT_TRUE(log.Contains(Log::Level::Error, "Active Camera is null"));
    EXPECT_TRUE(log.Contains(Log::Level::Error, "Active Lighting is null"));
    EXPECT_EQ(GameControl::CurrentLevel(), level);
    EXPECT_EQ(GameControl::CurrentMode(), GameMode::StopControls);
}

// The section has three waypoints and holds two aliens and one human. Touches count only from the
// moment the prompt is up, so one made during the ride must not use up the first touch.
TEST_F(GameControlTest, TheStartActionRidesTheRouteThenScansUntilTheFirstPress) {
    MakeMain();
    MakeLevel({3});
    AddCharacter(0);
    AddCharacter(0);
    AddCharacter(0, SkinManager::InsideType::Human);
    ASSERT_TRUE(ReachStartScreen());
    EXPECT_EQ(GameControl::CurrentMode(), GameMode::StopControls);

    ui->StartLevel();
    Step(3);
    ASSERT_TRUE(game->Running());
    // A press during the ride is not the first touch.
    PressOnce();
    EXPECT_NE(GameControl::CurrentMode(), GameMode::Scanning);

    ASSERT_TRUE(StepUntil([] { return GameControl::CurrentMode() == GameMode::Scanning; }));
    // The rig has come to rest on the last of the three waypoints, which has index 2.
    EXPECT_EQ(rig->Owner()->Position(), level->sections[0].WaypointPos(2));
    EXPECT_TRUE(ui->findUI->Owner()->ActiveSelf());
    EXPECT_FALSE(ui->zapUI->Owner()->ActiveSelf());
    // The human gets no icon, so three characters give two.
    EXPECT_EQ(AlienIconsShown(), 2);
    // Time alone does not dismiss the prompt; the first touch stays unset until a press.
    Step(5);
    EXPECT_FALSE(GameControl::InitialTouch());

    PressOnce();
    EXPECT_TRUE(GameControl::InitialTouch());
    EXPECT_FALSE(ui->findUI->Owner()->ActiveSelf());
    // The controller's running sequence covers the ride and the prompt, and ends with the first
    // press.
    EXPECT_FALSE(game->Running());
}

// Both kinds of level go through the same start and ride. They part at the prompt: an action level
// shows the zap prompt and leaves the scanner away, while a scanning level shows the find prompt
// and brings it out.
TEST_F(GameControlTest, AnActionLevelPromptsToZapAndShootsWithoutBringingTheScannerOut) {
    for (bool action : {false, true}) {
        SCOPED_TRACE(action ? "action level" : "scanning level");
        MakeMain();
        MakeLevel({1}, action);
        auto* tools = Make("Change Tool", levelObject)->AddComponent<ChangeTool>();
        // With no swap time, the state of the scanner can be read as soon as the prompt is up.
        tools->swapTime = 0;
        level->changeTool = tools;
        AddCharacter(0);
        ASSERT_TRUE(ReachStartScreen());
        ASSERT_TRUE(RideToPrompt());

        EXPECT_EQ(GameControl::CurrentMode(), action ? GameMode::Shooting : GameMode::Scanning);
        EXPECT_EQ(ui->zapUI->Owner()->ActiveSelf(), action);
        EXPECT_EQ(ui->findUI->Owner()->ActiveSelf(), !action);
        if (action) {
            EXPECT_EQ(ui->zapTutorialText->GetText(), "Tap to Zap Aliens");
        }
        EXPECT_EQ(tools->scannerOut, !action);
        // Either kind of level counts its aliens on the screen.
        EXPECT_EQ(AlienIconsShown(), 1);
        EXPECT_EQ(AlienIconsUnticked(), 1);

        // Clears the controller and level of this round, so that the next kind of level starts in
        // an empty scene.
        engine.Scenes().UnloadAll();
        scene = engine.Scenes().CreateScene("Test");
    }
}

// An inactive switcher is activated in place of a swap, so the scanner flag keeps its value of
// false.
TEST_F(GameControlTest, AnInactiveToolSwitcherIsSwitchedOnInsteadOfSwapped) {
    MakeMain();
    MakeLevel({1});
    SceneObject* toolObject = Make("Change Tool", levelObject);
    toolObject->SetActive(false);
    auto* tools = toolObject->AddComponent<ChangeTool>();
    level->changeTool = tools;
    ASSERT_TRUE(ReachStartScreen());
    ASSERT_TRUE(RideToPrompt());
    EXPECT_TRUE(toolObject->ActiveSelf());
    EXPECT_FALSE(tools->scannerOut);
}

// The event belongs to the first press of the level. The first press in the second section counts
// as an initial touch again, but must not send the event a second time.
TEST_F(GameControlTest, TheLevelStartEventGoesOutOncePerLevelNotOncePerSection) {
    UseCatalogue(0);
    MakeMain();
    MakeLevel({1, 1});
    Character* first = AddCharacter(0);
    AddCharacter(1);
    ASSERT_TRUE(ReachStartScreen());
    ASSERT_TRUE(RideToPrompt());
    PressOnce();
    EXPECT_EQ(LevelStartEvents(), 1);
    EXPECT_EQ(analytics->LevelEvents()[0].levelNumber, 1);

    // This is the only alien of the first section, so its death clears the section and sends the
    // rig on to the next one.
    Kill(first);
    ASSERT_TRUE(
        StepUntil([this] { return level->currentSection == 1 && GameControl::CurrentMode() == GameMode::Scanning; }));
    PressOnce();
    EXPECT_TRUE(GameControl::InitialTouch());
    EXPECT_EQ(LevelStartEvents(), 1);
}

// One call sends two events whose shared name is built from the two arguments. The checks go by
// index, so the order of the providers counts too.
TEST_F(GameControlTest, TutorialEventsGoToBothProvidersUnderOneName) {
    MakeMain();
    game->TutorialEvents(2, 3);
    ASSERT_EQ(analytics->CustomEvents().size(), 2u);
    EXPECT_EQ(analytics->CustomEvents()[0],
              (HeadlessAnalyticsService::CustomEvent{"Tutorial_2_Stage_3_Completed",
                                                     AnalyticsService::Provider::AppAnalytics}));
    EXPECT_EQ(analytics->CustomEvents()[1],
              (HeadlessAnalyticsService::CustomEvent{"Tutorial_2_Stage_3_Completed",
                                                     AnalyticsService::Provider::ProductAnalytics}));
}

TEST_F(GameControlTest, DecisionsReachTheControllerOnlyWhileItListensAndEnabled) {
    MakeMain();
    // The test subscribes the controller itself, since in this bare scene no decision is being
    // waited for.
    UIControl::OnDecisionMade.Subscribe(game, &GameControl::OnDecisionMade);
    ui->MakeDecision(2);
    EXPECT_EQ(game->decisionNo, 2);
    // The subscription stays in place, but a disabled controller is passed over: the decision 0 is
    // lost and the earlier 2 remains.
    game->SetEnabled(false);
    ui->MakeDecision(0);
    EXPECT_EQ(game->decisionNo, 2);
}

// True sets the accepted flag and false sets the rejected one. Neither answer undoes the other, so
// after both calls both flags are set.
TEST_F(GameControlTest, RewardAcceptedSetsOneFlagAndClearsNeither) {
    MakeMain();
    GameControl::RewardAccepted(true);
    GameControl::RewardAccepted(false);
    EXPECT_TRUE(game->rewardAccepted);
    EXPECT_TRUE(game->rewardRejected);
}

// Run before content is validated or loaded, because scene files refer to component types that
// have to be known by then.
void RegisterEverything() { RegisterGameTypes(); }

// Checks each file separately and does not stop at the first bad one, so a single run reports the
// first error of each broken file.
TEST(GameFlowContent, TheMainSceneAndTheTestLevelsAreValid) {
    Engine engine;
    RegisterEverything();
    for (const char* file :
         {"/scenes/main.json", "/scenes/test_level_sections.json", "/scenes/test_level_action.json", "/build.json"}) {
        const std::vector<std::string> errors = Validator::Check({kShippedContent + file});
        EXPECT_TRUE(errors.empty()) << file << ": " << (errors.empty() ? "" : errors[0]);
    }
}

// The game as it starts: the main scene, then the level scene of the saved progress beside it. The levels are
// the two test levels, whatever the game ships.
class GameStartUpTest : public GameFlowFixture {
protected:
    // The position in the list is the build index: the splash scene is 0, the main scene 1 and the
    // two levels 2 and 3. A failed load is fatal here, and the test framework then skips the test
    // body.
    void SetUp() override {
        GameFlowFixture::SetUp();
        RegisterEverything();
        std::vector<std::string> errors;
        ASSERT_TRUE(LoadContent({"scenes/splash.json", "scenes/main.json", "scenes/test_level_sections.json",
                                 "scenes/test_level_action.json"},
                                errors))
            << (errors.empty() ? "" : errors[0]);
    }
    // Loads the main scene and waits for the level-start screen of the level it brings.
    bool StartGame() {
        // Index 1 is the main scene. The controller and the interface are looked up afresh after
        // each load, because a restart has destroyed the earlier ones.
        engine.Scenes().LoadScene(1, true);
        game = GameControl::inst.Get();
        ui = UIControl::inst.Get();
        if (!game || !ui) return false;
        // The two test levels stand in for the shipped campaign, its order and its skin offers.
        if (LevelManager* catalogue = GameControl::levelManager.Get(); catalogue && !catalogue->levelFunnels.empty()) {
            // Scene numbers run one behind the build indices: number 1 is the sections level at
            // build index 2, and number 2 the action level at 3.
            catalogue->levelFunnels[0].sceneNumbers = {1, 2};
            // Without skin offers, no offer screen comes between the victory and the next level.
            catalogue->levelFunnels[0].offerSkinLevels.clear();
        }
        // Allows up to 300 steps, five seconds of game time, for the level to load and its start
        // screen to appear.
        return StepUntil([this] { return GameControl::CurrentLevel() && ui->levelStartUI->Owner()->ActiveSelf(); },
                         300);
    }
    // Drops the scenes but leaves the saved data alone, so the next start has to find its progress
    // there. The step lets the unloading settle before a new scene is made.
    void Restart() {
        engine.Scenes().UnloadAll();
        Step();
        scene = engine.Scenes().CreateScene("Test");
    }
    // Every alien of the current section dies.
    void ClearSection() {
        // Kills through the level's own gun hit handling, so the clearing of the section follows
        // as in play. Humans and entries without a character are skipped.
        LevelControl* level = GameControl::CurrentLevel();
        for (auto& entry : GameControl::CurrentSection().characterList)
            if (entry.character && entry.character->IsAlien()) level->GunHit(entry.character->Owner(), Vec3(0));
    }
};

// Plays the first section, restarts, finishes the remaining two and follows the victory into the
// next level. The restart in the middle separates progress that was really saved from progress
// that was merely held in memory.
TEST_F(GameStartUpTest, TheSavedProgressIsResumedAndEachClearedSectionIsSavedAcrossARestart) {
    ASSERT_TRUE(StartGame());
    AddAlienCounters(4);
    LevelControl* level = GameControl::CurrentLevel();
    EXPECT_EQ(level->Owner()->GetScene()->BuildIndex(), 2);
    EXPECT_EQ(level->currentSection, 0);
    EXPECT_EQ(GameControl::CurrentMode(), GameMode::StopControls);

    ASSERT_TRUE(RideToPrompt());
    EXPECT_EQ(GameControl::CurrentMode(), GameMode::Scanning);
    EXPECT_EQ(AlienIconsShown(), 2);
    PressOnce();
    EXPECT_TRUE(GameControl::InitialTouch());

    ClearSection();
    // Waits for both conditions, because the section number alone does not show that the ride is
    // over and the prompt is up.
    ASSERT_TRUE(
        StepUntil([level] { return level->currentSection == 1 && GameControl::CurrentMode() == GameMode::Scanning; }));
    EXPECT_EQ(GameControl::levelManager->levelSectionsCompleted, 1);

    Restart();
    ASSERT_TRUE(StartGame());
    // The level from before the restart is gone, so the pointer has to be fetched again before it
    // is used.
    level = GameControl::CurrentLevel();
    EXPECT_EQ(level->currentSection, 1);
    EXPECT_TRUE(level->sections[0].characterList.empty());  // the cleared section's people are gone
    ASSERT_TRUE(RideToPrompt());
    PressOnce();
    ClearSection();
    ASSERT_TRUE(
        StepUntil([level] { return level->currentSection == 2 && GameControl::CurrentMode() == GameMode::Scanning; }));
    PressOnce();

    int victories = 0;
    GameControl::OnVictory.Subscribe([&victories] { ++victories; });
    // This was the last section, so clearing it ends in a victory instead of another ride.
    ClearSection();
    ASSERT_TRUE(StepUntil([&victories] { return victories == 1; }, 60));
    // The victory screens wait for a press before the campaign moves on.
    const Ref<UITransition> prompt = ui->winRewardUI_NextLevel;
    ASSERT_TRUE(prompt);
    // The prompt must be active, meant to be shown and finished with its transition; a press
    // before that would come too early.
    ASSERT_TRUE(StepUntil(
        [prompt] { return prompt && prompt->Owner()->ActiveSelf() && prompt->show && !prompt->inProgress; }, 300));
    // The finished level stays current until the player presses.
    EXPECT_EQ(GameControl::CurrentLevel(), level);
    // The victory listens for the press only once the prompt's show has been waited out: press until it takes.
    ASSERT_TRUE(PressUntil([prompt] { return prompt && !prompt->show; }));
    // The victory moves the campaign on to the action level.
    ASSERT_TRUE(StepUntil(
        [] {
            LevelControl* next = GameControl::CurrentLevel();
            return next && next->isActionLevel && GameControl::CurrentMode() == GameMode::StopControls;
        },
        300));
    // Finishing a level raises the level count and sets the section count back to 0, so the next
    // level starts from its first section.
    EXPECT_EQ(GameControl::levelManager->totalLevelsCompleted, 1);
    EXPECT_EQ(GameControl::levelManager->levelSectionsCompleted, 0);
    // The new level is current a little before its start screen is up, and the ride can begin only
    // from that screen.
    ASSERT_TRUE(StepUntil([this] { return ui->levelStartUI->Owner()->ActiveSelf(); }, 120));
    ASSERT_TRUE(RideToPrompt());
    EXPECT_EQ(GameControl::CurrentMode(), GameMode::Shooting);
    EXPECT_EQ(ui->zapTutorialText->GetText(), "Tap to Zap Aliens");
}

}  // namespace
}  // namespace zv::test
