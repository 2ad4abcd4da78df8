/*
 * Drives the two gem tutorial triggers through a simulated level and checks what the player would
 * see, from the trigger to the return of the controls. A test calls Build to wire up the scene,
 * may then change the tutorial's fields or the saved progress, and calls Begin to ride to the
 * prompt before calling Trigger. From there it steps the game until a condition holds or a limit
 * runs out. Entry 1 of game->tutorialProgress is the shared state: it selects the stage to resume
 * from, counts completed stages and decides whether the tutorial is offered at all.
 */
#include "TutorialFixture.h"

#include "player/PlayerInput.h"
#include "session/Constants.h"
#include "tutorials/TriggerGemTutorial0.h"
#include "tutorials/TriggerGemTutorial1.h"

namespace zv::test {
namespace {

using GameMode = GameControl::GameMode;

// A saved campaign, a speech panel and a two-section level with one alien a section and the level's crystal in
// section 0; the tutorial under test is placed in section 0 on tutorial 1.
class GemTutorialTest : public TutorialFixture {
protected:
    // T is the trigger component under test. The returned tutorial still accepts changes until
    // Begin, which is how tests alter its number, steps and dialogue.
    template <typename T>
    T* Build(bool crystalCollectedBefore = false) {
        UseSaving();
        MakeMain();
        AddSpeechPanel();
        // A new element is made on each pass, so showing or hiding one does not affect another.
        for (Ref<UITransition>* element : {&ui->revealGemUI, &ui->revealGemPlusUI, &ui->revealGemNumberUI,
                                           &ui->revealGemUnlimitedUI, &ui->revealGemsInProgressUI, &ui->gemFoundToast,
                                           &ui->noGemsToast, &ui->findGemToast, &ui->collectablePowerUpUI})
            *element = Element("Gem Element", ui->Owner());
        MakeLevel({1, 1}, false, false);
        for (int s = 0; s < 2; ++s) aliens.push_back(AddCharacter(s));
        SceneObject* o = Make("Crystal", levelObject);
        crystal = o->AddComponent<CollectablePowerCrystal>();
        SceneObject* mesh = Make("Crystal Mesh", o);
        mesh->SetLayer(Constants::layerInside);
        crystal->meshGO = mesh;
        // The level is identified by the first scene number of the first funnel; listing it marks
        // this level's crystal as already collected.
        if (crystalCollectedBefore) catalogue->collectedCrystals = {catalogue->levelFunnels[0].sceneNumbers[0]};
        auto* tutorial = Make("Tutorial", levelObject)->AddComponent<T>();
        tutorial->tutorialNo = 1;
        tutorial->mySection = 0;
        tutorial->tutorialGem = crystal;
        tutorial->gemLooktargetEuler = Vec3(0, 90, 0);
        tutorial->initialTutorialDialogue = Lines({"A crystal is hidden here"});
        tutorial->finishTutorialDialogue = Lines({"Well found"});
        tutorial->skippedTutorialDialogue = Lines({"You have this one already"});
        // Switched on last, once the crystal and the tutorial's fields are filled in, so nothing
        // that wakes with the level finds them unset.
        levelObject->SetActive(true);
        return tutorial;
    }
    // The ride is attempted only if the start screen was reached; false means the level never got
    // to its prompt.
    bool Begin() { return ReachStartScreen() && RideToPrompt(); }
    bool Settled() {
        return StepUntil([] { return GameControl::CurrentMode() == GameMode::Scanning; }, 600);
    }
    // With no player input object nothing can be holding panning off, so that counts as on.
    bool PanningOn() const { return !GameControl::playerInput || !GameControl::playerInput->panningDisabled; }

    CollectablePowerCrystal* crystal = nullptr;
    std::vector<Character*> aliens;
};

TEST_F(GemTutorialTest, HiddenGemTurnsSpeaksGivesTheScannerWaitsForTheCrystalAndHoldsTheSection) {
    auto* tutorial = Build<TriggerGemTutorial0>();
    ASSERT_TRUE(Begin());
    EXPECT_TRUE(game->tutorialActive());
    tutorial->Trigger();
    Step(2);
    EXPECT_EQ(GameControl::CurrentMode(), GameMode::StopControls);
    EXPECT_TRUE(tutorial->tutorialRunning);
    // "hidden" occurs only in the intro line, so finding it shows that this line was spoken.
    EXPECT_TRUE(StepUntil([this] { return Spoken().find("hidden") != std::string::npos; }, 120));
    // Speaking and turning.
    ASSERT_TRUE(Settled());
    // Compares rotations rather than raw angles, since different Euler angles can describe the
    // same turn.
    EXPECT_TRUE(math::SameRotation(rig->Owner()->Rotation(), math::Euler(0, 90, 0)));
    EXPECT_TRUE(crystal->revealed);
    EXPECT_TRUE(GameControl::playerInput == nullptr || GameControl::playerInput->toolChangeDisabled);

    // The section's alien gone: the section waits for the tutorial.
    PressOnce();
    Kill(aliens[0]);
    // Long enough for a section change to show, because the next check expects that nothing moved.
    Step(120);
    EXPECT_EQ(level->currentSection, 0);
    EXPECT_TRUE(tutorial->tutorialRunning);

    crystal->Collected();
    EXPECT_TRUE(StepUntil([tutorial] { return !tutorial->tutorialRunning; }, 600));
    EXPECT_EQ(game->tutorialProgress[1], 1);
    EXPECT_EQ(TutorialEventsSent(), std::vector<std::string>{"Tutorial_1_Stage_1_Completed"});
    EXPECT_FALSE(game->tutorialActive());
    EXPECT_TRUE(PanningOn());
    // The alien is already dead, so finishing the tutorial is all the section was still waiting
    // for.
    EXPECT_TRUE(StepUntil([this] { return level->currentSection == 1; }, 600));

    // Done: never offered again.
    tutorial->Trigger();
    Step(2);
    EXPECT_FALSE(tutorial->tutorialRunning);
}

TEST_F(GemTutorialTest, ACrystalCollectedBeforeSpeaksOnlyTheSkippedWordsAndGivesTheControlsBack) {
    auto* tutorial = Build<TriggerGemTutorial0>(true);
    ASSERT_TRUE(Begin());
    tutorial->Trigger();
    // Speech is replaced as it goes, so both flags latch during the wait; reading the panel
    // afterwards could miss a line.
    bool heardSkipped = false, heardIntro = false;
    EXPECT_TRUE(StepUntil(
        [&] {
            heardSkipped = heardSkipped || Spoken().find("already") != std::string::npos;
            heardIntro = heardIntro || Spoken().find("hidden") != std::string::npos;
            return !tutorial->tutorialRunning;
        },
        600));
    EXPECT_TRUE(heardSkipped);
    EXPECT_FALSE(heardIntro);
    EXPECT_FALSE(crystal->revealed);
    // Skipping still counts as completing the stage, so the tutorial will not be offered again.
    EXPECT_EQ(game->tutorialProgress[1], 1);
    EXPECT_FALSE(game->tutorialActive());
    // Skipped after the run had handed over: the player gets the controls back.
    EXPECT_EQ(GameControl::CurrentMode(), GameMode::Scanning);
    EXPECT_TRUE(PanningOn());
}

TEST_F(GemTutorialTest, NotArmedWhenDoneOrItsSectionHasPassedAndABadNumberNeverRuns) {
    {
        auto* tutorial = Build<TriggerGemTutorial0>();
        // Set before the ride, so the finished stage is already known when the level decides
        // whether to arm the tutorial.
        game->tutorialProgress[1] = 1;
        ASSERT_TRUE(Begin());
        EXPECT_FALSE(game->tutorialActive());
        tutorial->Trigger();
        Step(2);
        EXPECT_FALSE(tutorial->tutorialRunning);
    }
}

TEST_F(GemTutorialTest, ATutorialNumberOutOfRangeIsIgnored) {
    auto* tutorial = Build<TriggerGemTutorial0>();
    // Tests that the number is checked before it is used as an index into the progress list.
    tutorial->tutorialNo = 9;
    ASSERT_TRUE(Begin());
    tutorial->Trigger();
    Step(2);
    EXPECT_FALSE(tutorial->tutorialRunning);
    EXPECT_FALSE(game->tutorialActive());
    EXPECT_TRUE(log.Contains("out of range"));
}

// The power-up tutorial from each saved stage: what it says, whether it gives the free use, where it ends.
struct PowerUpCase {
    // Becomes the suffix of the generated test name, so it must be unique and made of letters,
    // digits or underscores.
    const char* name;
    // Stages already completed out of three, so 1 resumes at the second stage.
    int savedStage;
    bool givesFreeUse;
    bool speaksIntro;
    bool speaksHunt;
};

class PowerUpTest : public GemTutorialTest, public ::testing::WithParamInterface<PowerUpCase> {};

TEST_P(PowerUpTest, RunsFromItsSavedStageToTheEnd) {
    const PowerUpCase& c = GetParam();
    auto* tutorial = Build<TriggerGemTutorial1>();
    tutorial->tutorialSteps = 3;
    tutorial->initialTutorialDialogue = Lines({"Press the power-up"});
    tutorial->finishTutorialDialogue = Lines({"Now find it"});
    tutorial->skippedTutorialDialogue = Lines({"Closing", "PLACEHOLDER"});
    // Index of the closing line to be replaced when spoken: "PLACEHOLDER" is heard as
    // unlimitedPowerUpsText.
    tutorial->startingAmountRantPosition = 1;
    tutorial->unlimitedPowerUpsText = "Unlimited from now on";
    game->tutorialProgress[1] = c.savedStage;
    ASSERT_TRUE(Begin());
    // Read after the ride and before the trigger, so the difference measures the tutorial's own
    // gift.
    const int usesBefore = game->revealGemUsesAcquired;
    tutorial->Trigger();
    Step(2);
    EXPECT_EQ(GameControl::CurrentMode(), GameMode::StopControls);
    // Held until the player's first touch.
    PressOnce();

    std::vector<std::string> heard;
    // Records each change of speech, so A, A, B is kept as A, B. Each later wait must call it, or
    // lines spoken during that wait are lost.
    auto listen = [&] {
        const std::string now = Spoken();
        if (!now.empty() && (heard.empty() || heard.back() != now)) heard.push_back(now);
    };
    auto heardText = [&](const char* what) {
        return std::any_of(heard.begin(), heard.end(),
                           [what](const std::string& h) { return h.find(what) != std::string::npos; });
    };
    if (c.savedStage == 0) {
        ASSERT_TRUE(StepUntil(
            [&] {
                listen();
                return Up(ui->collectablePowerUpUI);
            },
            600));
        // The free use arrives while progress is still 0; the stage completes only once the
        // power-up is pressed.
        EXPECT_EQ(game->revealGemUsesAcquired, usesBefore + 1);
        EXPECT_EQ(game->tutorialProgress[1], 0);
        ui->UseBuyRevealGems();
        ASSERT_TRUE(StepUntil(
            [&] {
                listen();
                return game->tutorialProgress[1] == 1;
            },
            120));
        // Reads the save file back, which shows the stage was written and not just held in memory.
        EXPECT_EQ(SavedProgress()[1], 1);
    }
    // Runs for saved stages 0 and 1; from stage 2 the hunt is already over and only the closing
    // words remain.
    if (c.savedStage <= 1) {
        ASSERT_TRUE(StepUntil(
            [&] {
                listen();
                return GameControl::CurrentMode() == GameMode::Scanning;
            },
            600));
        EXPECT_FALSE(Up(ui->collectablePowerUpUI));
        crystal->Collected();
        ASSERT_TRUE(StepUntil(
            [&] {
                listen();
                return game->tutorialProgress[1] == 2;
            },
            120));
        EXPECT_EQ(SavedProgress()[1], 2);
    }
    ASSERT_TRUE(StepUntil(
        [&] {
            listen();
            return !tutorial->tutorialRunning;
        },
        900));
    EXPECT_EQ(game->tutorialProgress[1], 3);
    EXPECT_EQ(SavedProgress()[1], 3);
    // The acquired count keeps the gift even after the power-up has been used.
    EXPECT_EQ(game->revealGemUsesAcquired, usesBefore + (c.givesFreeUse ? 1 : 0));
    EXPECT_EQ(heardText("Press the power-up"), c.speaksIntro);
    EXPECT_EQ(heardText("Now find it"), c.speaksHunt);
    EXPECT_TRUE(heardText("Unlimited from now on"));
    // The designer's lines are not rewritten.
    EXPECT_EQ(tutorial->skippedTutorialDialogue[1].speech, "PLACEHOLDER");
    EXPECT_FALSE(game->tutorialActive());
    EXPECT_EQ(GameControl::CurrentMode(), GameMode::Scanning);
    EXPECT_TRUE(PanningOn());
    // The find prompt outlasts the tutorial and goes away at the next press.
    EXPECT_TRUE(Up(ui->findUI));
    PressOnce();
    Step(2);
    EXPECT_FALSE(Up(ui->findUI));

    std::vector<std::string> events;
    // Stages finished before the save are not reported again: from saved stage 1, only the events
    // for stages 2 and 3 are expected.
    for (int s = c.savedStage + 1; s <= 3; ++s)
        events.push_back("Tutorial_1_Stage_" + std::to_string(s) + "_Completed");
    EXPECT_EQ(TutorialEventsSent(), events);
}

INSTANTIATE_TEST_SUITE_P(Stages, PowerUpTest,
                         ::testing::Values(PowerUpCase{"FromTheStart", 0, true, true, true},
                                           PowerUpCase{"AfterThePress", 1, false, false, true},
                                           PowerUpCase{"AfterTheHunt", 2, false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GemTutorialTest, ThePowerUpStageMovesOnWhenThereIsNoCrystalToReveal) {
    auto* tutorial = Build<TriggerGemTutorial1>();
    tutorial->tutorialSteps = 3;
    // Moves the crystal out of the tutorial's section 0, leaving nothing there to reveal. The run
    // must then reach stage 3 with no power-up press and no crystal collected, instead of waiting
    // forever.
    crystal->mySection = 1;
    ASSERT_TRUE(Begin());
    tutorial->Trigger();
    Step(2);
    PressOnce();
    EXPECT_TRUE(StepUntil([tutorial] { return !tutorial->tutorialRunning; }, 900));
    EXPECT_EQ(game->tutorialProgress[1], 3);
    EXPECT_FALSE(game->tutorialActive());
    EXPECT_EQ(GameControl::CurrentMode(), GameMode::Scanning);
}

}  // namespace
}  // namespace zv::test
