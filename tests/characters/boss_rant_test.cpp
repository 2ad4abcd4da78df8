/*
 * Covers how spoken lines are timed and how the boss's closing speech runs around them.
 * DialogueLines::Run is tested alone first, with taps on chosen frames, since the rant tests rely
 * on the same tap and limit rules. AlienKing::Rant is then followed through getting up, the
 * close-up, the lines, the escape chain and the camera's return, mostly by starting it directly on
 * a dead king and once by a real zap that leads to victory. The last test feeds a scene text to
 * the loader and reads the errors it reports.
 */
#include "characters/BossFixture.h"

#include "characters/DialogueLines.h"
#include "core/GameControl.h"
#include "platform/data/SceneLoader.h"

using namespace zv;
using namespace zv::test;
using S = Character::Status;
using Anim = Character::Anim;

namespace {

// A speaker of bare lines, so the loop's timing is read without any panel.
class Speaker : public Component {};

struct TapCase {
    const char* name;
    std::vector<int> tapFrames;  // frames of the first line on which a press begins
    int nextLineFrame;           // the frame of that line on which the next one starts
};

class DialogueTaps : public EngineFixture, public ::testing::WithParamInterface<TapCase> {};

TEST_P(DialogueTaps, ALineEndsAtItsLimitOrAtTheTapThatSkipsIt) {
    const TapCase& c = GetParam();
    std::vector<Dialogue> lines(3);
    lines[0].speech = "First";
    lines[0].maxWaitTime = 2;
    lines[2].speech = "Second";  // the empty entry between is skipped
    lines[2].maxWaitTime = 2;
    std::vector<int> started;
    auto* speaker = Make("Speaker")->AddComponent<Speaker>();
    int frame = 0;
    // The first line is announced inside StartSequence, before a single Step, which is why started
    // already holds 0 right after this call. The callback refers to locals of this test, so they
    // must outlive the sequence.
    speaker->StartSequence(DialogueLines::Run(lines, [&](const Dialogue&, int index) {
        started.push_back(index);
        if (index == 2) {
            // Compared inside the callback because frame is raised before Step, so here it names
            // the frame that is being run.
            EXPECT_EQ(frame, c.nextLineFrame) << c.name;
        }
    }));
    ASSERT_EQ(started, std::vector<int>{0});
    // The limit of 300 frames ends the loop if the second line never starts; the check after it
    // then fails instead of the test hanging.
    while (started.size() < 2 && frame < 300) {
        ++frame;
        const bool tap = std::find(c.tapFrames.begin(), c.tapFrames.end(), frame) != c.tapFrames.end();
        // Press comes before the step and release after it, so each listed frame sees exactly one
        // new press. Held down, the button would not give the second tap that a skip needs.
        if (tap) Press({5, 5});
        Step();
        if (tap) Release({5, 5});
    }
    EXPECT_EQ(started, (std::vector<int>{0, 2})) << c.name;
}

// 60 frames a second; a line of 2 s reaches its limit on frame 120 and the next begins a frame later.
INSTANTIATE_TEST_SUITE_P(Lines, DialogueTaps,
                         ::testing::Values(TapCase{"no tap waits the limit", {}, 121},
                                           TapCase{"one early tap only arms", {10}, 121},
                                           TapCase{"two quick taps skip", {10, 20}, 21},
                                           TapCase{"an armed line skips later", {10, 100}, 101},
                                           TapCase{"a tap just before half a second arms", {29}, 121},
                                           TapCase{"a tap after half a second skips", {32}, 33}),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             // Test names may hold only letters, digits and underscores, so "no
                             // tap waits the limit" becomes "no_tap_waits_the_limit". The cast is
                             // needed because isalnum is undefined for negative char values.
                             for (char& ch : n)
                                 if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

struct VariantCase {
    const char* name;
    bool fromKnees;
    bool noAnimChange;
    Anim getUp;       // the animation set as the king gets up (Idle: none)
    Anim duringLine;  // the animation while the first line is spoken
    int linesAfter;   // frames from the death to the first line
};

// Each row runs the same rant with other flags. fromKnees decides before noAnimChange, so a row
// with both set behaves like the kneeling one.
class RantVariants : public BossFixture, public ::testing::WithParamInterface<VariantCase> {};

TEST_P(RantVariants, TheKingGetsUpAsToldAndSpeaksItsLines) {
    const VariantCase& v = GetParam();
    MakeStage();
    Character* c = PlaceKing(-1);
    levelObject->SetActive(true);
    Step(2);
    king->rantFromKnees = v.fromKnees;
    king->rantWithNoAnimChange = v.noAnimChange;
    king->rant = {Line("You fools!")};
    c->SetAnim(Anim::Idle);
    c->SetCurrentStatus(S::Dead);
    // Kept from before the rant, so the close-up is measured from where the king died.
    const Vec3 kingAt = c->Owner()->Position();
    // Rant is started by the test itself, so the frame count begins at a known point. The
    // speaker's name is already set when this call returns, before the first Step.
    SequenceHandle rant = king->StartSequence(king->Rant());
    EXPECT_EQ(ui->talkNameText->GetText(), "Zozez Evur");
    Step(2);
    EXPECT_EQ(KingAnim(c), v.getUp) << v.name;
    // Starts at 2 for the two frames stepped above; linesAfter counts from the start of the rant.
    int frames = 2;
    while (Typed() != "You fools!" && frames < 400) {
        Step();
        ++frames;
    }
    // The rows agree with each other: 171 less the 168 frames of getting up leaves 3, the count of
    // the row that does not get up.
    EXPECT_EQ(frames, v.linesAfter) << v.name;
    EXPECT_EQ(KingAnim(c), v.duringLine) << v.name;
    EXPECT_EQ(c->myInside->face->currentExpression, Character::FacialExpressions::Smug);
    // The close-up: the camera stands at its pose in the king's space.
    const Vec3 closeUp = kingAt + c->Owner()->Rotation() * king->rantLocalCamPos;
    EXPECT_LT(glm::length(camera->Position() - closeUp), 1e-3f);
    EXPECT_TRUE(math::SameRotation(camera->Rotation(), c->Owner()->Rotation() * math::Euler(king->rantLocalCamRot)));
    EXPECT_TRUE(ui->alienKingUI->Owner()->ActiveSelf());

    // An early tap only arms the line and the next one skips it, so two are needed to end the
    // speech.
    Tap({5, 5});
    Tap({5, 5});
    ASSERT_TRUE(StepUntil([&] { return !rant.IsRunning(); }, 120));
    EXPECT_FALSE(ui->alienKingUI->Owner()->ActiveSelf());
    EXPECT_EQ(c->myInside->face->currentExpression, Character::FacialExpressions::Frowning);
    // Back at the eye, level again.
    EXPECT_LT(glm::length(camera->LocalPosition() - Constants::playerCamHeight), 1e-4f);
    EXPECT_TRUE(math::SameRotation(camera->LocalRotation(), math::Euler(AlienKing::kCameraRestEuler)));
}

// Getting up takes 2.8 s (168 frames); the close-up (instant here) and the panel's two reset frames follow.
INSTANTIATE_TEST_SUITE_P(
    Rant, RantVariants,
    ::testing::Values(VariantCase{"stands", false, false, Anim::Get_Up_Stand, Anim::StandAngry, 171},
                      VariantCase{"kneels", true, false, Anim::Get_Up_Fail, Anim::Get_Up_Fail, 171},
                      VariantCase{"kneeling wins", true, true, Anim::Get_Up_Fail, Anim::Get_Up_Fail, 171},
                      VariantCase{"stays as it was", false, true, Anim::Idle, Anim::StandAngry, 3}),
    [](const auto& info) {
        std::string n = info.param.name;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

// Here the rant follows from a real kill under Play. The order under test is the chain before the
// rant, the lines, the escape chain, the camera's return and only then the victory.
TEST_F(BossFixture, TheSectionCompletesOnlyAfterTheWholeRantAndTheCameraReturn) {
    MakeStage();
    Character* c = PlaceKing(0);
    int victories = 0;
    const auto id = GameSession::Current().OnVictory.Subscribe([&] { ++victories; });
    king->rantWithNoAnimChange = true;
    king->rant = {Line("One", 1), Line("Two", 1)};
    king->scriptedBeforeRant = {Note("Before", 5)};
    c->scriptedEscape = {Note("Escape", 30)};
    Play();
    Zap(c);
    ASSERT_TRUE(StepUntil([&] { return c->GetCurrentStatus() == S::Dead; }, 60));
    ASSERT_TRUE(StepUntil([&] { return Typed() == "One"; }, 120));
    // The journal holds just the first chain while line one is shown, so the escape has not
    // started early.
    EXPECT_EQ(journal, std::vector<std::string>{"Zozez Evur Before"});
    // The lines run out on their own; the escape chain runs while the level waits.
    ASSERT_TRUE(StepUntil([&] { return journal.size() == 2; }, 200));
    EXPECT_EQ(journal.back(), "Zozez Evur Escape");
    // A note enters the journal when it starts, and this one lasts 30 frames. 20 frames on it
    // still runs; 35 frames on it has ended and only the camera is left to wait for.
    Step(20);
    EXPECT_EQ(victories, 0) << "the escape chain is still running";
    Step(15);
    EXPECT_EQ(victories, 0) << "the camera is still coming back";
    ASSERT_TRUE(StepUntil([&] { return victories == 1; }, 60));
    EXPECT_LT(glm::length(camera->LocalPosition() - Constants::playerCamHeight), 1e-4f);
    EXPECT_EQ(c->Owner()->ActiveSelf(), true) << "the king is never removed";
    // The handler refers to a local variable and the session is reached through a static accessor,
    // so it is removed before the test returns.
    GameSession::Current().OnVictory.Unsubscribe(id);
}

TEST_F(BossFixture, WithoutWaitingForTheEscapeTheCameraComesBackWhileItRuns) {
    MakeStage();
    Character* c = PlaceKing(-1);
    levelObject->SetActive(true);
    Step(2);
    king->rantWithNoAnimChange = true;
    king->zoom = false;
    king->waitForEscape = false;
    king->rant = {Line("Bye", 0.5f)};
    // Much longer than the 120 frames in which the rant must end below, so the rant can pass only
    // by not waiting for it.
    c->scriptedEscape = {Note("Escape", 200)};
    c->SetCurrentStatus(S::Dead);
    const Vec3 before = camera->Position();
    SequenceHandle rant = king->StartSequence(king->Rant());
    // With no getting up the first line appears on frame 3, so a close-up would have moved the
    // camera by now.
    Step(3);
    EXPECT_LT(glm::length(camera->Position() - before), 1e-5f) << "without zoom the camera stays";
    EXPECT_TRUE(ui->alienKingUI->Owner()->ActiveSelf()) << "but the panel shows";
    ASSERT_TRUE(StepUntil([&] { return !rant.IsRunning(); }, 120));
    EXPECT_EQ(journal, std::vector<std::string>{"Zozez Evur Escape"});
    EXPECT_EQ(c->GetCurrentStatus(), S::Dead);
}

TEST_F(BossFixture, KeepingTheKingInViewLastsUntilTheContainmentReleasesIt) {
    MakeStage();
    Character* c = PlaceKing(-1, Vec3(6, 0, 10));
    levelObject->SetActive(true);
    Step(2);
    king->rantWithNoAnimChange = true;
    king->keeplookingTowardsAlienKing = true;
    king->rant = {Line("Look at me", 0.2f)};
    c->SetCurrentStatus(S::Dead);
    SequenceHandle rant = king->StartSequence(king->Rant());
    ASSERT_TRUE(StepUntil([&] { return !rant.IsRunning(); }, 300));
    // Walking away, it is followed.
    c->Owner()->SetPosition(Vec3(-6, 0, 10));
    Step(2);
    // The eye height is added at both ends and cancels out, so on level ground the expected view
    // is level too.
    const Vec3 toKing = glm::normalize(c->Owner()->Position() + Constants::playerCamHeight -
                                       (rig->Owner()->Position() + Constants::playerCamHeight));
    // 0.999 allows about 2.6 degrees between the two directions.
    EXPECT_GT(glm::dot(camera->Forward(), toKing), 0.999f);
    king->StopLookingAtAlienKing();
    // The return takes time after the release, so the rest rotation is checked only after 40
    // frames.
    Step(40);
    EXPECT_TRUE(math::SameRotation(camera->LocalRotation(), math::Euler(AlienKing::kCameraRestEuler)));
}

TEST_F(BossFixture, TheKingIsNeverDestroyed) {
    MakeStage();
    Character* c = PlaceKing(-1);
    levelObject->SetActive(true);
    Step(2);
    c->StartSequence(c->DestroyWithPoof());
    // One second outlasts the 0.6 s after which an ordinary character is gone following its poof;
    // the refusal shows as the warning in the log.
    Step(60);
    EXPECT_TRUE(c);
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "You cannot destroy the Zozez Evur"));
}

TEST_F(BossFixture, ValidationNamesAZeroLineLimitAndAChainThatWouldBeSkipped) {
    // References are written as object path, then # and the component type. Skip acts only in
    // status Default, but both chains run on a dead king, so it would never act there; Fine is the
    // valid counterpart.
    const char* scene = R"({"name": "Boss", "objects": [
        {"name": "Skip", "components": [{"type": "SAChangeExpression", "statusForAction": "Default"}]},
        {"name": "Fine", "components": [{"type": "SAChangeExpression", "statusForAction": "Dead"}]},
        {"name": "King", "components": [{"type": "Character", "alienKingScript": "King/Body#AlienKing",
                                         "scriptedEscape": ["Fine#SAChangeExpression", "Skip#SAChangeExpression"]}],
         "children": [{"name": "Body", "components": [{"type": "AlienKing",
             "rant": [{"speech": "Hi", "maxWaitTime": 2}, {"speech": "Now", "maxWaitTime": 0}],
             "scriptedBeforeRant": ["Skip#SAChangeExpression"]}]}]}]})";
    Scene* scratch = engine.Scenes().CreateScene("Scratch");
    std::vector<std::string> errors;
    EXPECT_FALSE(SceneLoader::BuildSceneFromText(*scratch, scene, "boss.json", errors));
    // The exact count also shows that the valid entries, Fine and the line of 2 s, raise no error.
    // It is an ASSERT because the lookups below mean little with another number of errors.
    ASSERT_EQ(errors.size(), 3u) << ::testing::PrintToString(errors);
    // Both fragments must be in the same message, so the place and the reason belong together. The
    // order of the errors does not matter.
    auto has = [&](const char* a, const char* b) {
        return std::any_of(errors.begin(), errors.end(), [&](const std::string& e) {
            return e.find(a) != std::string::npos && e.find(b) != std::string::npos;
        });
    };
    EXPECT_TRUE(has("rant[1].maxWaitTime", "above 0"));
    // Index 1 is the second entry of the chain: the message has to name the entry at fault, not
    // just the list.
    EXPECT_TRUE(has("scriptedEscape[1]", "Default"));
    EXPECT_TRUE(has("scriptedBeforeRant[0]", "Dead"));
}

}  // namespace
