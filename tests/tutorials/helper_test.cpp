/*
 * Drives the tutorial helper, the progress ticker and the swerve hand frame by frame, and checks
 * the hints, outline widths, progress and events they leave behind. The helper tests share a
 * fixture that makes a level current and wires one target and one outline to a helper. They then
 * set the control mode, call Trigger or ResetTrigger, and step frames before looking at the
 * result, since a stage plays out over frames. The ticker runs through a table of cases, and the
 * hand is checked both as a plain function of time and as a fading object.
 */
#include "TutorialFixture.h"

#include "tutorials/SwerveTutorial.h"
#include "tutorials/TutorialHelper.h"
#include "tutorials/TutorialHost.h"
#include "tutorials/TutorialTicker.h"

#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <cmath>

namespace zv::test {
namespace {

using GameMode = GameControl::GameMode;

// A bare level made current by hand (its own start kept from running), one alien target with one outline,
// and the helper on tutorial 0.
class HelperTest : public TutorialFixture {
protected:
    // The base SetUp and MakeMain come first because the later lines use the game, UI and level
    // they provide. The level is put into the session by hand, as its own start does not run here
    // to do so.
    void SetUp() override {
        TutorialFixture::SetUp();
        UseSaving();
        MakeMain();
        MakeLevel({1}, false, false);
        AddToolSwitcher();
        GameSession::Current().level = level;
        target = AddCharacter(0);
        outline = target->Owner()->AddComponent<Outline>();
        outline->width = 0;
        helper = Make("Helper")->AddComponent<TutorialHelper>();
        helper->outlinedCharacter = target;
        helper->outlines = {outline};
        // Lets the helper's start run before a test calls Trigger. Start also hides the outlines,
        // so doing it later would undo what a test had set up.
        Step();
    }

    TutorialHelper* helper = nullptr;
    Character* target = nullptr;
    Outline* outline = nullptr;
};

// The outline is switched on first so that hiding it is a visible change. A second helper is
// needed because the fixture's helper has already started, and the hint text has to be set before
// start copies it to the UI.
TEST_F(HelperTest, StartWritesTheZapHintAndHidesTheOutlines) {
    outline->SetEnabled(true);
    auto* second = Make("Second")->AddComponent<TutorialHelper>();
    second->outlines = {outline};
    second->zapTutorialString = "Tap the alien";
    Step(2);
    EXPECT_FALSE(outline->Enabled());
    EXPECT_EQ(ui->zapTutorialText->text, "Tap the alien");
}

// Walks one helper through both stages by changing the mode, the scanned flag and the target's
// status from outside. The frame counts build on each other, so a changed Step shifts the widths
// expected further down.
TEST_F(HelperTest, ScanStageGrowsTheOutlineShowsFindThenTheArrowThenTheZapHintUntilTheZap) {
    GameControl::SetMode(GameMode::StopControls);
    helper->Trigger();
    Step(5);
    // Nothing before the mode is Scanning.
    EXPECT_FALSE(outline->Enabled());
    EXPECT_FALSE(Up(ui->findUI));

    GameControl::SetMode(GameMode::Scanning);
    Step(15);
    EXPECT_TRUE(outline->Enabled());
    EXPECT_TRUE(Up(ui->findUI));
    EXPECT_FALSE(Up(ui->zapUI));
    EXPECT_FALSE(arrow->ActiveSelf());
    // 32 units a second for a quarter of a second (the first frame only starts the stage).
    EXPECT_NEAR(outline->width, 32.0f * 14 / 60, 0.6f);
    // 44 growing frames would give 32 * 44 / 60, about 23.5, so an exact 16 shows that the width
    // is capped.
    Step(30);
    EXPECT_FLOAT_EQ(outline->width, 16);

    // The wrong tool for the scan stage: the arrow shows and the outline shrinks away in half a second.
    GameControl::SetMode(GameMode::Shooting);
    Step(1);
    EXPECT_TRUE(arrow->ActiveSelf());
    EXPECT_FALSE(Up(ui->findUI));
    // With the frame above this makes 15 frames of shrinking: 16 - 32 * 15 / 60 = 8. The outline
    // stays enabled as long as it has some width left.
    Step(14);
    EXPECT_NEAR(outline->width, 8, 0.6f);
    EXPECT_TRUE(outline->Enabled());
    // 32 frames of shrinking in all. The width needs 30 to fall from 16 to 0, and the outline is
    // disabled once it has gone.
    Step(17);
    EXPECT_FALSE(outline->Enabled());

    // Scanned up: the zap stage shows the zap hint while shooting and the arrow while scanning.
    helper->tutorialObjectScanned = true;
    Step(2);
    EXPECT_TRUE(helper->InZapStage());
    EXPECT_TRUE(Up(ui->zapUI));
    EXPECT_FALSE(arrow->ActiveSelf());
    GameControl::SetMode(GameMode::Scanning);
    Step(1);
    EXPECT_FALSE(Up(ui->zapUI));
    EXPECT_TRUE(arrow->ActiveSelf());
    GameControl::SetMode(GameMode::Shooting);
    // Back in the shooting mode, so the zap hint is up again and its removal after the zap is a
    // real change.
    Step(3);

    // The frame after the zap: outlines, hints and arrow are gone and the stage has ended.
    target->currentStatus = Character::Status::BeingShot;
    Step(1);
    EXPECT_FALSE(outline->Enabled());
    EXPECT_FALSE(Up(ui->findUI));
    EXPECT_FALSE(Up(ui->zapUI));
    EXPECT_FALSE(arrow->ActiveSelf());
    EXPECT_FALSE(helper->Running());
}

// A shootable object can stand in for the character as the target. Its stage stays up for a whole
// second while the object is intact and ends one frame after isDestroyed is set.
TEST_F(HelperTest, ADestroyedShootableObjectEndsItAndATargetlessHelperEndsAtOnce) {
    auto* object = Make("Jammer Box", levelObject)->AddComponent<ShootableObject>();
    helper->outlinedCharacter = nullptr;
    helper->outlinedShootableObject = object;
    GameControl::SetMode(GameMode::Scanning);
    helper->Trigger();
    Step(60);
    EXPECT_TRUE(helper->Running());
    EXPECT_TRUE(Up(ui->findUI));
    object->isDestroyed = true;
    Step(1);
    EXPECT_FALSE(helper->Running());
    EXPECT_FALSE(Up(ui->findUI));

    // With neither a character nor an object to wait for, the stage has nothing that could end it
    // later, so it must finish by itself without leaving a hint or the arrow on screen.
    auto* empty = Make("Empty")->AddComponent<TutorialHelper>();
    Step();
    empty->Trigger();
    Step(2);
    EXPECT_FALSE(empty->Running());
    EXPECT_FALSE(Up(ui->findUI));
    EXPECT_FALSE(arrow->ActiveSelf());
}

// ResetTrigger is the completion path: it stops the running stage, sets the tutorial's progress to
// 1, saves it and sends one event. The event name carries the tutorial number and the progress
// reached, here 0 and 1.
TEST_F(HelperTest, ResetEndsTheStageMarksTheTutorialSavesAndReports) {
    GameControl::SetMode(GameMode::Scanning);
    helper->Trigger();
    Step(10);
    ASSERT_TRUE(helper->Running());
    helper->ResetTrigger();
    Step(1);
    EXPECT_FALSE(helper->Running());
    EXPECT_FALSE(Up(ui->findUI));
    EXPECT_EQ(game->tutorialProgress[0], 1);
    EXPECT_EQ(TutorialEventsSent(), std::vector<std::string>{"Tutorial_0_Stage_1_Completed"});
    // Stops the test before the next line indexes an empty list.
    ASSERT_FALSE(SavedProgress().empty());
    EXPECT_EQ(SavedProgress()[0], 1);

    // Progress 1 may run again; progress 2 may not.
    helper->Trigger();
    Step(2);
    EXPECT_TRUE(helper->Running());
    helper->ResetTrigger();
    Step(1);
    // Written straight into the game, since a reset leads to progress 1 and this case needs 2.
    game->tutorialProgress[0] = 2;
    helper->Trigger();
    Step(2);
    EXPECT_FALSE(helper->Running());
}

TEST_F(HelperTest, ATutorialNumberOutOfRangeIsLoggedAndIgnored) {
    // Trigger could also do nothing because there is no game or host. These two checks make sure
    // that the number is what stops it.
    ASSERT_NE(GameSession::Current().game.Get(), nullptr);
    ASSERT_NE(TutorialHost::Current(), nullptr);
    // Progress has four entries, so valid numbers are 0 to 3. The values are one below the range,
    // one past it and one far beyond.
    for (int bad : {-1, 4, 99}) {
        helper->tutorialNo = bad;
        // Cleared on each pass, so the message found below belongs to this number and not to the
        // one before.
        log.Clear();
        helper->Trigger();
        helper->ResetTrigger();
        Step(2);
        EXPECT_FALSE(helper->Running()) << bad;
        EXPECT_TRUE(log.Contains("out of range")) << bad;
    }
    EXPECT_EQ(game->tutorialProgress, std::vector<int>(4, 0));
}

TEST_F(HelperTest, MinimalUIRemovesTheHelper) {
    game->minimalUI = true;
    auto* minimal = Make("Minimal")->AddComponent<TutorialHelper>();
    // The owner is fetched while the component still exists, because the pointer to the helper
    // must not be used once it has removed itself. The object stays, so it can be asked for the
    // component afterwards.
    SceneObject* owner = minimal->Owner();
    Step(2);
    EXPECT_EQ(owner->GetComponent<TutorialHelper>(), nullptr);
}

// The helper is given no pointer to the hand, just showSwerveHand, and has to reach the inactive
// object under the UI by itself. The first hold arrives as a session event.
TEST_F(HelperTest, TheSwerveHandShowsWithTheFindHintUntilTheFirstHold) {
    SceneObject* handObject = Make("Swerve Hand", ui->Owner());
    handObject->SetActive(false);
    auto* hand = handObject->AddComponent<SwerveTutorial>();
    helper->showSwerveHand = true;
    GameControl::SetMode(GameMode::Scanning);
    helper->Trigger();
    Step(3);
    EXPECT_TRUE(handObject->ActiveSelf());
    EXPECT_TRUE(hand->show);
    GameSession::Current().OnScannerControl.Raise(true, Vec3(0));
    // 40 frames cover the hand's fade of about half a second, after which it deactivates its
    // object.
    Step(40);
    EXPECT_FALSE(handObject->ActiveSelf());
    // Not shown again for later frames of the same stage.
    Step(10);
    EXPECT_FALSE(handObject->ActiveSelf());
    EXPECT_TRUE(helper->Running());
}

// One ticker setup and what the game must hold after a tick. setInProgress decides whether the
// flag is written at all, and inProgress is the value written. progressAfter lists all four
// tutorials, so a write to the wrong slot shows too.
struct TickerCase {
    const char* name;
    bool setInProgress;
    bool inProgress;
    int tutorialNo;
    int progress;
    bool activeAfter;
    std::vector<int> progressAfter;
};

class TickerTest : public TutorialFixture, public ::testing::WithParamInterface<TickerCase> {};

TEST_P(TickerTest, WritesProgressAndTheFlagAsSet) {
    const TickerCase& c = GetParam();
    UseSaving();
    MakeMain();
    // Starts as true so that leaving the flag alone and clearing it give different results.
    game->secretTutorialActive = true;
    auto* ticker = Make("Ticker")->AddComponent<TutorialTicker>();
    ticker->setTutorialInProgress = c.setInProgress;
    ticker->tutorialInProgress = c.inProgress;
    ticker->tutorialNo = c.tutorialNo;
    ticker->tutorialProgress = c.progress;
    // Taken before the tick and compared at the end: a tick changes the progress in memory but
    // neither saves it nor sends an event, unlike a helper's reset.
    const std::vector<std::int32_t> savedBefore = SavedProgress();
    ticker->Trigger();
    Step();
    EXPECT_EQ(game->secretTutorialActive, c.activeAfter);
    EXPECT_EQ(game->tutorialProgress, c.progressAfter);
    EXPECT_TRUE(TutorialEventsSent().empty());
    EXPECT_EQ(SavedProgress(), savedBefore);
}

// The last case shows that the two writes are independent. Number 7 is outside the four tutorials,
// so the progress stays at zeros, yet the flag is still cleared.
INSTANTIATE_TEST_SUITE_P(Cases, TickerTest,
                         ::testing::Values(TickerCase{"ProgressOnly", false, false, 2, 3, true, {0, 0, 3, 0}},
                                           TickerCase{"ClearsTheFlag", true, false, 0, 1, false, {1, 0, 0, 0}},
                                           TickerCase{
                                               "BadNumberKeepsProgress", true, false, 7, 1, false, {0, 0, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TutorialFixture, ATickerSetToTickWhenEnabledTicksOnEnable) {
    MakeMain();
    SceneObject* o = Make("Ticker");
    // The object is inactive while the fields are set, so that enabling it finds tickWhenEnabled
    // and the numbers in place.
    o->SetActive(false);
    auto* ticker = o->AddComponent<TutorialTicker>();
    ticker->tickWhenEnabled = true;
    ticker->tutorialNo = 1;
    ticker->tutorialProgress = 2;
    EXPECT_EQ(game->tutorialProgress[1], 0);
    // No frame is stepped before the check, so the tick has to happen inside SetActive.
    o->SetActive(true);
    EXPECT_EQ(game->tutorialProgress[1], 2);
}

// The hand's figure-eight: with speed 1 the sweep repeats every 4 pi seconds and the bob every 2 pi.
TEST_F(TutorialFixture, TheSwerveHandSweepsEveryFourPiAndBobsEveryTwoPi) {
    // HandPosition is asked for times directly, without stepping frames, so the results depend on
    // the fields and the time given and not on a running clock.
    auto* hand = Make("Hand")->AddComponent<SwerveTutorial>();
    hand->startPos = Vec2(10, 20);
    hand->xScale = 100;
    hand->yScale = 50;
    const double pi = std::acos(-1.0);
    for (double t : {0.3, 1.1, 2.5}) {
        const Vec2 at = hand->HandPosition(t);
        const Vec2 sweep = hand->HandPosition(t + 4 * pi);
        const Vec2 bob = hand->HandPosition(t + 2 * pi);
        EXPECT_NEAR(sweep.x, at.x, 1e-3);
        EXPECT_NEAR(sweep.y, at.y, 1e-3);
        EXPECT_NEAR(bob.y, at.y, 1e-3);
        // Half the sweep's period later the hand is mirrored across its start.
        EXPECT_NEAR(bob.x - 10, -(at.x - 10), 1e-3);
    }
    // A quarter of the sweep's period is pi, where the hand is furthest out: 10 + 100 = 110. The
    // bob's quarter is pi / 2, where y is at 20 - 50 = -30, so it starts towards smaller y.
    EXPECT_NEAR(hand->HandPosition(pi).x, 110, 1e-3);
    EXPECT_NEAR(hand->HandPosition(pi / 2).y, 20 - 50, 1e-3);
    // Doubling the speed halves the time, so the peak at 110 is reached at pi / 2 instead of pi.
    hand->speed = 2;
    EXPECT_NEAR(hand->HandPosition(pi / 2).x, 110, 1e-3);
}

// Both fades take half a second: 15 frames give an alpha near 0.5 and 35 are enough to finish. The
// object has to stay active while it fades out, or the fade would stop halfway, so it is
// deactivated at the end.
TEST_F(TutorialFixture, TheSwerveHandFadesInWhenEnabledAndOutThenDeactivatesWhenHidden) {
    SceneObject* o = Make("Hand");
    o->SetActive(false);
    auto* hand = o->AddComponent<SwerveTutorial>();
    auto* picture = Make("Picture", o)->AddComponent<Image>();
    hand->handRect = Make("Rect", o)->AddComponent<RectTransform>();
    hand->fadeImages = {picture};
    o->SetActive(true);
    // Checked before a frame has run: enabling must set the pictures to clear at once, or they
    // would flash at full strength for a frame.
    EXPECT_FLOAT_EQ(picture->color.a, 0);
    Step(15);
    EXPECT_NEAR(picture->color.a, 0.5f, 0.05f);
    Step(20);
    EXPECT_FLOAT_EQ(picture->color.a, 1);
    EXPECT_FALSE(hand->fading);
    // Moving along its figure-eight.
    const Vec2 before = hand->handRect->anchoredPosition;
    Step(10);
    EXPECT_NE(hand->handRect->anchoredPosition, before);

    hand->HideTutorial();
    Step(15);
    EXPECT_NEAR(picture->color.a, 0.5f, 0.05f);
    EXPECT_TRUE(o->ActiveSelf());
    Step(20);
    EXPECT_FLOAT_EQ(picture->color.a, 0);
    EXPECT_FALSE(o->ActiveSelf());
}

}  // namespace
}  // namespace zv::test
