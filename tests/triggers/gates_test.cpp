/*
 * Checks two small gate triggers: one that releases and re-arms a waiting action, and one that
 * fires its target when a flag is flipped. The first is driven through interaction records or
 * direct calls and read from the action's flag. The second is driven by setting its input and
 * stepping a frame, and read from the journal the probes write to.
 */
#include "TriggerFixture.h"

#include "session/TriggerWaypoint.h"
#include "triggers/TestTrigger.h"
#include "triggers/TriggerCharacter.h"

using namespace zv;
using namespace zv::test;
using ::testing::ElementsAre;

class Gates : public TriggerFixture {};

TEST_F(Gates, CharacterTriggerReleasesAndRearmsItsWaitingAction) {
    ASSERT_TRUE(Load(R"([
        {"name": "Guard", "components": [{"type": "WaitingActionProbe"}]},
        {"name": "Release", "components": [{"type": "TriggerCharacter", "actionToTrigger": "Guard"}]}
    ])"))
        << ::testing::PrintToString(errors);
    auto* action = loaded->Find("Guard")->GetComponent<WaitingActionProbe>();
    auto* gate = loaded->Find("Release")->GetComponent<TriggerCharacter>();
    // The probe inherits from both Component and TriggerableAction, so the cast picks the base the
    // field holds; the two base pointers need not have the same address.
    ASSERT_EQ(gate->actionToTrigger.Get(), static_cast<TriggerableAction*>(action));

    GameControl::Interact(InteractPlayer(gate, 0, false));
    EXPECT_TRUE(action->trigger);
    GameControl::Interact(InteractPlayer(gate, 0, false));
    EXPECT_TRUE(action->trigger) << "a second trigger leaves it released";
    GameControl::Interact(InteractPlayer(gate, 0, true));
    EXPECT_FALSE(action->trigger);
}

TEST_F(Gates, CharacterTriggerWithoutItsActionDoesNothing) {
    // Covers two ways to have no action: a field that was not set, and one whose object has been
    // destroyed.
    auto* gate = Make("Release")->AddComponent<TriggerCharacter>();
    gate->Trigger();
    gate->ResetTrigger();
    auto* action = Make("Guard")->AddComponent<WaitingActionProbe>();
    gate->actionToTrigger = action;
    Component::Destroy(action->Owner());
    // The step lets the destruction finish, so the next trigger meets a reference whose target is
    // gone.
    Step();
    gate->Trigger();
    EXPECT_EQ(log.Count(Log::Level::Warning) + log.Count(Log::Level::Error), 0);
}

// The field wants a waiting action; any other component is refused by the loader with a clear reason.
TEST_F(Gates, CharacterTriggerPointedAtSomethingElseFailsTheLoad) {
    // A waypoint is a trigger but not a TriggerableAction, so the reference has the wrong type
    // although the object exists.
    EXPECT_TRUE(LoadFails(R"([
        {"name": "Crate", "components": [{"type": "TriggerWaypoint"}]},
        {"name": "Release", "components": [{"type": "TriggerCharacter", "actionToTrigger": "Crate"}]}
    ])"));
    EXPECT_THAT(errors, ::testing::Contains(::testing::HasSubstr("SAWaitForTrigger")));
}

// One frame of the switch test: the input to set before the step and the journal entry it should
// produce.
struct SwitchStep {
    bool input;
    const char* expectedCall;  // nullptr: nothing this frame
};

// The test switch acts on each change of inputTrigger, once, and stays quiet while it does not change.
TEST_F(Gates, TestSwitchFiresOnEachFlipOnly) {
    ProbeTrigger* target = Probe("Lamp");
    auto* sw = Make("Switch")->AddComponent<TestTrigger>();
    sw->triggerToTest = target;
    // Six frames with three flips. The first false equals the starting state and is quiet, and
    // both repeated values are quiet too, so the journal ends with three entries.
    const SwitchStep steps[] = {
        {false, nullptr},      {true, "Lamp trigger"}, {true, nullptr},
        {false, "Lamp reset"}, {false, nullptr},       {true, "Lamp trigger"},
    };
    size_t seen = 0;
    for (const auto& s : steps) {
        sw->inputTrigger = s.input;
        Step();
        if (s.expectedCall) {
            // This is an ASSERT because the next line reads the last entry, which must exist.
            ASSERT_EQ(journal.size(), seen + 1) << "input " << s.input;
            EXPECT_EQ(journal.back().what, s.expectedCall);
            ++seen;
        } else {
            EXPECT_EQ(journal.size(), seen) << "input " << s.input;
        }
        EXPECT_EQ(sw->savedTrigger, s.input);
    }
}

TEST_F(Gates, TestSwitchWithoutTargetStillTracksItsInput) {
    // Input and saved value start out different, so the first frame sees a flip even though there
    // is no target to call.
    ASSERT_TRUE(Load(R"([{"name": "Switch", "components": [
        {"type": "TestTrigger", "triggerToTest": null, "inputTrigger": true, "savedTrigger": false}]}])"))
        << ::testing::PrintToString(errors);
    auto* sw = loaded->Find("Switch")->GetComponent<TestTrigger>();
    Step();
    EXPECT_TRUE(sw->savedTrigger);
}
