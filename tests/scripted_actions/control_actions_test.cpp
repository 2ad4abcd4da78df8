/*
 * Checks the actions that hold a chain back until something happens: a delay, a trigger, the start
 * of a level section, or a time and a set of deaths. Underneath lies the readiness answer of run,
 * pause or stop, which has a table test of its own. The other tests start one action directly on a
 * character, change the status, level or trigger between steps, and count the frames until the
 * handle stops running. At 60 frames a second those counts turn straight into seconds.
 */
#include "ScriptedActionFixture.h"

#include "scripted_actions/SAEscapeBlock.h"
#include "scripted_actions/SAWaitForLevelStart.h"
#include "scripted_actions/SAWaitForTimeOrDeath.h"
#include "scripted_actions/SAWaitForTrigger.h"
#include "triggers/TriggerCharacter.h"

using namespace zv;
using namespace zv::test;
using ::testing::ElementsAre;
using S = Character::Status;

class ControlActions : public ScriptedActionFixture {
protected:
    // Starts the action with no chain around it, so the end of the handle is the end of the action
    // itself.
    SequenceHandle RunFor(ScriptedAction* action, Character* c) { return action->StartFor(c); }
};

struct ReadinessCase {
    S forStatus;
    S status;
    int hitpoints;
    bool bonusActionLevel;
    ScriptedAction::Status expected;
};

TEST_F(ControlActions, ReadinessFollowsTheStatusTheLevelAndTheHitPoints) {
    using R = ScriptedAction::Status;
    // A matching status runs even at 0 hit points. Otherwise a Default action pauses while hit
    // points remain and stops at zero or below, and an Escaping or Cowering one stops. A bonus
    // status pauses only in a bonus action level, where even a Dead character with 0 hit points
    // gives pause.
    const ReadinessCase cases[] = {
        {S::Default, S::Default, 1, false, R::run},
        {S::Escaping, S::Escaping, 0, false, R::run},
        {S::Default, S::Cowering, 1, false, R::pause},
        {S::Default, S::BeingShot, 0, false, R::stop},
        {S::Default, S::Dead, -1, false, R::stop},  // below zero as well as at zero
        {S::Escaping, S::Cowering, 1, false, R::stop},
        {S::Bonus_Action_Gloating, S::Default, 1, false, R::stop},
        {S::Bonus_Action_Gloating, S::Default, 1, true, R::pause},
        {S::Bonus_Action_Stunned, S::Dead, 0, true, R::pause},
        {S::Default, S::Cowering, 1, true, R::pause},
        {S::Cowering, S::Default, 1, true, R::stop},
    };
    // One action and one character serve all rows, because each row overwrites the five inputs
    // before it asks.
    auto* action = Action<SAEscapeBlock>("Action");
    Character* c = Person("Person");
    for (const ReadinessCase& k : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "for " << static_cast<int>(k.forStatus) << " in " << static_cast<int>(k.status) << " hp "
                     << k.hitpoints << " bonus action " << k.bonusActionLevel);
        // The two level flags are set together, so the rows cover both on or both off.
        level->isBonusLevel = level->isActionLevel = k.bonusActionLevel;
        action->statusForAction = k.forStatus;
        c->currentStatus = k.status;
        c->hitpoints = k.hitpoints;
        EXPECT_EQ(action->CheckCharacterReady(c), k.expected);
    }
    // With no character there is nothing to wait for, so the answer is stop and a waiting action
    // can end.
    EXPECT_EQ(action->CheckCharacterReady(nullptr), ScriptedAction::Status::stop);
}

// At 60 frames a second a half-second hold is 30 ready frames; paused frames add nothing.
TEST_F(ControlActions, HoldCountsOnlyReadyFramesAndGivesUpOnStop) {
    Character* c = Person("Person");
    auto* hold = Action<SAEscapeBlock>("Hold");
    hold->startDelay = 0.5f;
    SequenceHandle run = RunFor(hold, c);
    Step(10);
    c->SetCurrentStatus(S::Cowering);
    Step(20);
    c->SetCurrentStatus(S::Default);
    // Ten ready frames had passed before the pause, so 20 of the 30 are left. Had the paused
    // frames counted, the hold would have been over by now.
    EXPECT_EQ(FramesUntilEnd(run), 20);

    auto* cowerHold = Action<SAEscapeBlock>("Cower Hold", S::Cowering);
    // Five seconds are 300 frames, so an end after one frame is the action giving up, not its
    // delay running out.
    cowerHold->startDelay = 5;
    c->SetCurrentStatus(S::Cowering);
    SequenceHandle cowering = RunFor(cowerHold, c);
    Step(3);
    c->SetCurrentStatus(S::Escaping);
    EXPECT_EQ(FramesUntilEnd(cowering), 1);

    hold->startDelay = 0;
    // The run is over before StartFor returns, with no step needed, so an action without a delay
    // costs the chain no frame.
    EXPECT_FALSE(RunFor(hold, c).IsRunning()) << "no delay ends at once";
}

// Through the scene loader and a real character trigger: the gate finds the waiting action by its interface.
TEST_F(ControlActions, WaitForTriggerIsReleasedByTheCharacterTriggerAndStaysReleased) {
    Scene* loaded = engine.Scenes().CreateScene("Level");
    std::vector<std::string> errors;
    ASSERT_TRUE(SceneLoader::BuildSceneFromText(*loaded, R"({"name": "Level", "objects": [
        {"name": "Guard", "components": [{"type": "SAWaitForTrigger", "startDelay": 0.1}]},
        {"name": "Release", "components": [{"type": "TriggerCharacter", "actionToTrigger": "Guard"}]}
    ]})",
                                                "level.json", errors))
        << ::testing::PrintToString(errors);
    auto* wait = loaded->Find("Guard")->GetComponent<SAWaitForTrigger>();
    auto* gate = loaded->Find("Release")->GetComponent<TriggerCharacter>();
    Character* c = Person("Person");
    SequenceHandle run = RunFor(wait, c);
    // The delay of 0.1 seconds is over after 6 frames, so after 30 only the missing release still
    // holds the run.
    Step(30);
    EXPECT_TRUE(run.IsRunning());
    gate->Trigger();
    // The delay was used up while waiting, so the release ends the run at the next frame and does
    // not start the delay afresh.
    EXPECT_EQ(FramesUntilEnd(run), 1);
    SequenceHandle again = RunFor(wait, c);
    // The release is kept in the action, so only the 6 frames of delay remain, with one more
    // allowed for the end.
    EXPECT_LE(FramesUntilEnd(again), 7) << "released once, a second run passes after its delay";
    // Resetting the trigger also takes back the release held by the action, so a third run waits
    // again.
    gate->ResetTrigger();
    SequenceHandle rearmed = RunFor(wait, c);
    Step(30);
    EXPECT_TRUE(rearmed.IsRunning());
}

TEST_F(ControlActions, WaitForTriggerWrongStatusGivesUpWithoutWaiting) {
    Character* c = Person("Person", S::Cowering);
    auto* wait = Action<SAWaitForTrigger>("Guard", S::Escaping);
    SequenceHandle run = RunFor(wait, c);
    // Nothing has released the guard, so this end comes from the status check alone.
    EXPECT_EQ(FramesUntilEnd(run), 1);
}

TEST_F(ControlActions, WaitForLevelStartWaitsForLevelSectionAndFirstTouch) {
    Character* c = Person("Person");
    auto* wait = Action<SAWaitForLevelStart>("Wait");
    wait->section = 1;
    // The run starts with no level in the session, and the action has to keep waiting until there
    // is one.
    GameSession::Current().level = nullptr;
    c->SetCurrentStatus(S::Escaping);  // no readiness check: any status waits the same
    SequenceHandle run = RunFor(wait, c);
    Step(5);
    GameSession::Current().level = level;
    level->currentSection = 0;
    // The touch is given while the section is still 0, so only the section can be holding the run
    // here.
    GameControl::InitialTouch(true);
    Step(5);
    EXPECT_TRUE(run.IsRunning()) << "another section";
    // The touch is withdrawn before the section becomes right, otherwise the run could end before
    // the touch is tested by itself.
    GameControl::InitialTouch(false);
    level->currentSection = 1;
    Step(5);
    EXPECT_TRUE(run.IsRunning()) << "no touch yet";
    GameControl::InitialTouch(true);
    EXPECT_EQ(FramesUntilEnd(run), 1);
}

struct TimeOrDeathCase {
    const char* name;
    bool waitForLongest;
    int watched;         // characters watched
    int deathFrame;      // frame at which every watched one is shot; -1 never
    int expectedFrames;  // to the end of the run, with waitTime 0.5 (30 frames)
};

TEST_F(ControlActions, WaitForTimeOrDeathEndsOnTheEarlierOrTheLater) {
    // Deaths at frame 10 end the earlier kind at about 12, while the later kind goes on to the
    // full 30 frames. With nobody watched the deaths count as done from the start: the earlier
    // kind ends at once and the later kind still waits out its time.
    const TimeOrDeathCase cases[] = {
        {"earlier: deaths first", false, 2, 10, 12},  {"earlier: time first", false, 2, -1, 30},
        {"earlier: nobody watched", false, 0, -1, 1}, {"later: deaths first", true, 2, 10, 31},
        {"later: time first", true, 2, 40, 42},       {"later: nobody watched", true, 0, -1, 31},
    };
    for (const TimeOrDeathCase& k : cases) {
        SCOPED_TRACE(k.name);
        Character* c = Person("Person");
        auto* wait = Action<SAWaitForTimeOrDeath>("Wait");
        wait->waitTime = 0.5f;
        wait->waitForLongest = k.waitForLongest;
        std::vector<Character*> watched;
        for (int i = 0; i < k.watched; ++i) {
            watched.push_back(Person("Watched"));
            wait->deathsToWaitFor.emplace_back(watched.back());
        }
        SequenceHandle run = RunFor(wait, c);
        int frames = 0;
        while (run.IsRunning() && frames < 200) {
            // Both indices below need two watched characters, so a row with fewer must keep -1,
            // which no frame number matches.
            if (frames == k.deathFrame) {
                // One is only being shot and the other is dead and then destroyed, so the action
                // must count both a status short of Dead and a reference that has become empty.
                watched[0]->SetCurrentStatus(S::BeingShot);
                watched[1]->SetCurrentStatus(S::Dead);
                Component::Destroy(watched[1]->Owner());  // and, from the frame's end, gone
            }
            Step();
            ++frames;
        }
        EXPECT_NEAR(frames, k.expectedFrames, 1);
    }
}

TEST_F(ControlActions, WaitForTimeOrDeathPausesItsClockWhileNotReady) {
    Character* c = Person("Person");
    auto* wait = Action<SAWaitForTimeOrDeath>("Wait");
    wait->waitTime = 0.5f;
    // The watched person stays alive, so only the clock can end the run.
    wait->deathsToWaitFor.emplace_back(Person("Watched"));
    SequenceHandle run = RunFor(wait, c);
    Step(10);
    c->SetCurrentStatus(S::Cowering);
    Step(20);
    c->SetCurrentStatus(S::Default);
    // Ten frames counted before the pause and 20 remain. The 20 spent cowering must not be among
    // them.
    EXPECT_NEAR(FramesUntilEnd(run), 20, 1);
}
