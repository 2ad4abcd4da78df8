#include "TriggerFixture.h"

#include "platform/engine/Time.h"
#include "session/TriggerWaypoint.h"
#include "triggers/InteractOnVictory.h"

using namespace zv;
using namespace zv::test;
using ::testing::ElementsAre;

class Interact : public TriggerFixture {};

struct FireCase {
    const char* name;
    float delay;
    bool reset;
    int triggersAtOnce, resetsAtOnce;
};

// Zero and negative delays fire in the caller's frame; a reset record calls only ResetTrigger.
TEST_F(Interact, ImmediateRecordsFireInTheCallersFrameAndHonourTheResetFlag) {
    const FireCase cases[] = {
        {"zero delay", 0, false, 1, 0},
        {"negative delay", -1, false, 1, 0},
        {"reset", 0, true, 0, 1},
        {"negative delay reset", -0.5f, true, 0, 1},
    };
    for (const auto& c : cases) {
        ProbeTrigger* p = Probe(c.name);
        GameControl::Interact(InteractPlayer(p, c.delay, c.reset));
        EXPECT_EQ(p->triggers, c.triggersAtOnce) << c.name;
        EXPECT_EQ(p->resets, c.resetsAtOnce) << c.name;
        Step(5);
        EXPECT_EQ(p->triggers + p->resets, 1) << c.name << ": fired exactly once";
    }
}

TEST_F(Interact, DelayedRecordFiresOnceAfterItsDelayInGameTime) {
    ProbeTrigger* p = Probe("Door");
    const double start = engine.GameTime();
    GameControl::Interact(InteractPlayer(p, 2.0f, false));
    EXPECT_EQ(p->triggers, 0);
    Step(60);
    EXPECT_EQ(p->triggers, 0) << "half way";
    ASSERT_TRUE(StepUntil([&] { return p->triggers > 0; }, 200));
    EXPECT_NEAR(journal[0].gameTime - start, 2.0, 2 * engine.FixedDeltaTime());
    Step(200);
    EXPECT_EQ(p->triggers, 1);
    EXPECT_EQ(p->resets, 0);
}

// A rewarded advert stops game time; delayed interactions wait with it.
TEST_F(Interact, DelayedRecordWaitsWhileGameTimeIsStopped) {
    ProbeTrigger* p = Probe("Door");
    GameControl::Interact(InteractPlayer(p, 0.5f, true));
    engine.SetTimeScale(0);
    Step(120);
    EXPECT_EQ(p->resets, 0);
    engine.SetTimeScale(1);
    ASSERT_TRUE(StepUntil([&] { return p->resets == 1; }, 60));
    EXPECT_EQ(p->triggers, 0);
}

TEST_F(Interact, RecordWithoutTargetIsIgnoredQuietly) {
    GameControl::Interact(InteractPlayer());
    GameControl::Interact(InteractPlayer(nullptr, 1.0f, false));
    Step(90);
    EXPECT_EQ(log.Count(Log::Level::Warning) + log.Count(Log::Level::Error), 0);
}

// The trigger goes away while its delay runs: nothing fires, nothing is reported, others still fire.
TEST_F(Interact, DelayedRecordWhoseTriggerWasDestroyedIsSkipped) {
    ProbeTrigger* doomed = Probe("Doomed");
    ProbeTrigger* kept = Probe("Kept");
    GameControl::Interact(InteractPlayer(doomed, 1.0f, false));
    GameControl::Interact(InteractPlayer(kept, 1.0f, false));
    Step(10);
    Component::Destroy(doomed->Owner());
    Step(120);
    EXPECT_THAT(Calls(), ElementsAre("Kept trigger"));
    EXPECT_EQ(log.Count(Log::Level::Warning) + log.Count(Log::Level::Error), 0);
}

// Only the trigger component goes, its object stays: the record is still skipped.
TEST_F(Interact, DelayedRecordWhoseTriggerComponentAloneWasRemovedIsSkipped) {
    ProbeTrigger* p = Probe("Door");
    SceneObject* door = p->Owner();
    GameControl::Interact(InteractPlayer(p, 0.5f, false));
    Component::Destroy(p);
    Step(60);
    EXPECT_TRUE(journal.empty());
    EXPECT_NE(door->GetComponent<Triggerable>(), p);
}

// The whole level scene (with the trigger) unloads before the delay ends.
TEST_F(Interact, DelayedRecordIntoAnUnloadedLevelIsSkipped) {
    Scene* levelScene = engine.Scenes().CreateScene("Level 2");
    engine.Scenes().SetActiveScene(levelScene);
    SceneObject* holder = engine.CreateObject("Crate");
    engine.Scenes().SetActiveScene(scene);
    ASSERT_EQ(holder->GetScene(), levelScene);
    auto* p = holder->AddComponent<ProbeTrigger>();
    p->journal = &journal;
    GameControl::Interact(InteractPlayer(p, 1.0f, false));
    engine.Scenes().UnloadSceneNow(levelScene);
    Step(120);
    EXPECT_TRUE(journal.empty());
}

// The delay runs on the game controller, so it outlives whatever asked for it.
TEST_F(Interact, DelayedRecordOutlivesTheComponentThatAskedForIt) {
    ProbeTrigger* p = Probe("Door");
    ProbeTrigger* asker = Probe("Asker");
    GameControl::Interact(InteractPlayer(p, 0.5f, false));
    Component::Destroy(asker->Owner());
    ASSERT_TRUE(StepUntil([&] { return p->triggers == 1; }, 60));
}

// The record is taken by value: the holder's array may change or go before the delay ends.
TEST_F(Interact, DelayedRecordIsACopyOfTheCallersRecord) {
    ProbeTrigger* first = Probe("First");
    ProbeTrigger* second = Probe("Second");
    {
        std::vector<InteractPlayer> held{InteractPlayer(first, 0.5f, false)};
        GameControl::Interact(held[0]);
        held[0].triggerable = second;
        held[0].resetTrigger = true;
    }
    ASSERT_TRUE(StepUntil([&] { return !journal.empty(); }, 60));
    EXPECT_THAT(Calls(), ElementsAre("First trigger"));
}

TEST_F(Interact, GateRecordsSetAndClearTheWaypointFlag) {
    auto* gate = Make("Gate")->AddComponent<TriggerWaypoint>();
    GameControl::Interact(InteractPlayer(gate, 0, false));
    EXPECT_TRUE(gate->triggered);
    GameControl::Interact(InteractPlayer(gate, 0, false));
    EXPECT_TRUE(gate->triggered) << "triggering twice stays set";
    GameControl::Interact(InteractPlayer(gate, 0.25f, true));
    EXPECT_TRUE(gate->triggered);
    ASSERT_TRUE(StepUntil([&] { return !gate->triggered; }, 30));
}

// Fire is what the dispatcher does at the end; it ignores the delay and honours the reset flag.
TEST_F(Interact, FireActsNowWhateverTheDelay) {
    ProbeTrigger* p = Probe("Door");
    InteractPlayer(p, 5.0f, false).Fire();
    InteractPlayer(p, 5.0f, true).Fire();
    InteractPlayer().Fire();
    EXPECT_THAT(Calls(), ElementsAre("Door trigger", "Door reset"));
}

TEST_F(Interact, RecordsReadFromLevelDataPointAtAnyTriggerKind) {
    ASSERT_TRUE(Load(R"([
        {"name": "Gate", "components": [{"type": "TriggerWaypoint"}]},
        {"name": "Probe", "components": [{"type": "ProbeTrigger"}]},
        {"name": "Hooks", "components": [{"type": "InteractOnVictory", "triggerSection": 1, "interactions": [
            {"triggerable": "Gate", "triggerDelay": 0.5, "resetTrigger": false},
            {"triggerable": "Probe#ProbeTrigger", "triggerDelay": 0, "resetTrigger": true},
            {"triggerable": null, "triggerDelay": 0, "resetTrigger": false}]}]}
    ])"))
        << ::testing::PrintToString(errors);
    auto* hooks = loaded->Find("Hooks")->GetComponent<InteractOnVictory>();
    ASSERT_NE(hooks, nullptr);
    ASSERT_EQ(hooks->interactions.size(), 3u);
    EXPECT_EQ(hooks->triggerSection, 1);
    EXPECT_EQ(hooks->interactions[0].triggerable.Get(), loaded->Find("Gate")->GetComponent<TriggerWaypoint>());
    EXPECT_FLOAT_EQ(hooks->interactions[0].triggerDelay, 0.5f);
    EXPECT_EQ(hooks->interactions[1].triggerable.Get(), loaded->Find("Probe")->GetComponent<ProbeTrigger>());
    EXPECT_TRUE(hooks->interactions[1].resetTrigger);
    EXPECT_FALSE(hooks->interactions[2].triggerable);

    // A path to an object with no trigger on it fails the load and says which field.
    EXPECT_TRUE(LoadFails(R"([
        {"name": "Plain"},
        {"name": "Hooks 2", "components": [{"type": "InteractOnVictory", "interactions": [
            {"triggerable": "Plain", "triggerDelay": 0, "resetTrigger": false}]}]}
    ])"));
    EXPECT_THAT(errors, ::testing::Contains(::testing::HasSubstr("Triggerable")));
}
