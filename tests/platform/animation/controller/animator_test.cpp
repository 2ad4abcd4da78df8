/*
 * Exercises a state machine whose transitions are driven by named parameters, inside a running
 * engine fixture. A typical test declares parameters, states and transitions, writes parameter
 * values, then steps whole frames and looks at the current state, its normalised time and the log.
 * Writes alone do not move the machine; a step evaluates the transitions, while Play jumps at
 * once. Tables edited directly in the vectors need a Rebuild before use, whereas the Add methods
 * need no such call. The log is shared by all animators within a test, so the message counts cover
 * everything that test has done so far.
 */
#include "support/EngineFixture.h"

#include "platform/animation/controller/Animator.h"
#include "platform/animation/controller/AnimatorTypes.h"
#include "platform/data/SceneLoader.h"

#include <gmock/gmock.h>

namespace zv {
namespace {

using Type = Animator::Parameter::Type;
using Mode = Animator::Condition::Mode;
using ::testing::HasSubstr;
// Length of one stepped frame. Expected times are whole multiples of it, for example 3 * kDt =
// 0.05 after three frames of a one-second state.
constexpr float kDt = 1.0f / 60.0f;

// Ids are compile-time constants, the way the game's constants holder keeps them.
struct Ids {
    // Each string must match a name declared in Body() exactly, space and underscore included, or
    // the hash finds no parameter.
    static constexpr int AnimInt = Animator::StringToHash("AnimInt");
    static constexpr int Speed = Animator::StringToHash("Speed");
    static constexpr int ForceRun = Animator::StringToHash("Force Run");
    static constexpr int TriggerA = Animator::StringToHash("Trigger_A");
};

// With the default length of one second, normalised time equals the seconds spent in the state at
// normal speed, which keeps the expected numbers simple.
Animator::State State(std::string name, float length = 1, bool loop = true) {
    Animator::State s;
    s.name = std::move(name);
    s.length = length;
    s.loop = loop;
    return s;
}

// Leaves the exit time fields at their defaults, so a caller that passes no conditions has to set
// hasExitTime itself; a transition with neither is rejected with an error when the tables are
// built.
Animator::Transition When(std::string from, std::string to, std::vector<Animator::Condition> conditions) {
    Animator::Transition t;
    t.from = std::move(from);
    t.to = std::move(to);
    t.conditions = std::move(conditions);
    return t;
}

class Animators : public test::EngineFixture {
protected:
    // Declares one parameter of each kind and no states. The object name matters, because the
    // expected log messages quote it as 'Body'.
    Animator* Body() {
        auto* a = Make("Body")->AddComponent<Animator>();
        a->AddParameter("AnimInt", Type::Int);
        a->AddParameter("Speed", Type::Float);
        a->AddParameter("Force Run", Type::Bool);
        a->AddParameter("Trigger_A", Type::Trigger);
        return a;
    }
};

// The static_asserts also prove that hashing works at compile time, which Ids depends on. Hashes
// above the int range wrap to negative numbers, so a negative id is as valid as a positive one:
// 0xE40C292C becomes -468965076.
TEST(AnimatorHash, IsFnv1aAndStable) {
    static_assert(Animator::StringToHash("") == static_cast<int>(2166136261u));
    static_assert(Animator::StringToHash("a") == static_cast<int>(0xE40C292Cu));
    EXPECT_EQ(Animator::StringToHash("foobar"), static_cast<int>(0xBF9CF968u));
    EXPECT_NE(Ids::TriggerA, Animator::StringToHash("Trigger_B"));
}

TEST_F(Animators, ParametersRoundTripByNameAndIdForEveryKind) {
    Animator* a = Body();
    // One row per parameter kind. The clear step puts the value back to its default between the
    // two writes, so the second check can pass only through the write by id and not through what
    // the write by name left behind.
    struct Case {
        const char* name;
        int id;
        std::function<void(Animator&)> setByName, setById;
        std::function<bool(Animator&)> isSet;
        std::function<void(Animator&)> clear;
    };
    const Case cases[] = {
        {"int", Ids::AnimInt, [](Animator& a) { a.SetInteger("AnimInt", 36); },
         [](Animator& a) { a.SetInteger(Ids::AnimInt, 36); },
         [](Animator& a) { return a.GetInteger("AnimInt") == 36 && a.GetInteger(Ids::AnimInt) == 36; },
         [](Animator& a) { a.SetInteger(Ids::AnimInt, 0); }},
        {"float", Ids::Speed, [](Animator& a) { a.SetFloat("Speed", 1.25f); },
         [](Animator& a) { a.SetFloat(Ids::Speed, 1.25f); },
         [](Animator& a) { return a.GetFloat("Speed") == 1.25f && a.GetFloat(Ids::Speed) == 1.25f; },
         [](Animator& a) { a.SetFloat("Speed", 0); }},
        {"bool", Ids::ForceRun, [](Animator& a) { a.SetBool("Force Run", true); },
         [](Animator& a) { a.SetBool(Ids::ForceRun, true); },
         [](Animator& a) { return a.GetBool("Force Run") && a.GetBool(Ids::ForceRun); },
         [](Animator& a) { a.SetBool("Force Run", false); }},
        {"trigger", Ids::TriggerA, [](Animator& a) { a.SetTrigger("Trigger_A"); },
         [](Animator& a) { a.SetTrigger(Ids::TriggerA); },
         [](Animator& a) { return a.GetBool("Trigger_A") && a.GetBool(Ids::TriggerA); },
         [](Animator& a) { a.ResetTrigger(Ids::TriggerA); }},
    };
    // The same animator serves every row, so a row also runs with the values earlier rows left
    // set. Body() has no transitions, so even the trigger survives the two frames.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(a->HasParameter(c.id));
        EXPECT_FALSE(c.isSet(*a)) << "starts at its default";
        c.setByName(*a);
        EXPECT_TRUE(c.isSet(*a));
        c.clear(*a);
        EXPECT_FALSE(c.isSet(*a));
        c.setById(*a);
        EXPECT_TRUE(c.isSet(*a));
        // Values persist over frames when nothing consumes them.
        Step(2);
        EXPECT_TRUE(c.isSet(*a));
    }
    // Correct names and types, by string or by id, must not warn.
    EXPECT_EQ(log.Count(Log::Level::Warning), 0);

    // Declared defaults, and a rebuild after adding more keeps what was set.
    Animator* b = Make("Other")->AddComponent<Animator>();
    // The three values after the type are the float, int and bool defaults, in that order; the one
    // that matches the type is read, so AnimInt starts at 7 and Offset at 0.25.
    b->parameters = {{"AnimInt", Type::Int, 0, 7, false},
                     {"Offset", Type::Float, 0.25f, 0, false},
                     {"isDead", Type::Bool, 0, 0, true}};
    // The vector was assigned directly, so the lookup by name and the default values take effect
    // with this call.
    b->Rebuild();
    EXPECT_EQ(b->GetInteger("AnimInt"), 7);
    EXPECT_EQ(b->GetFloat("Offset"), 0.25f);
    EXPECT_TRUE(b->GetBool("isDead"));
    b->SetInteger("AnimInt", 9);
    b->AddParameter("Trigger_B", Type::Trigger);
    // Still the 9 that was set, not the declared default of 7.
    EXPECT_EQ(b->GetInteger("AnimInt"), 9);
}

// A warning is tied to the name or id and not to the call, so code that writes a wrong parameter
// every frame does not flood the log.
TEST_F(Animators, UnknownOrMistypedParametersWarnOncePerName) {
    Animator* a = Body();
    a->SetInteger("AnimIt", 3);
    a->SetInteger("AnimIt", 4);
    EXPECT_EQ(a->GetInteger("AnimIt"), 0);
    a->SetTrigger("Trigger_C");
    a->SetBool(Animator::StringToHash("nope"), true);
    a->SetBool(Animator::StringToHash("nope"), true);
    // Seven words of misuse would be wrong here: two writes and a read of 'AnimIt' give one
    // warning, 'Trigger_C' one, and the two writes by unknown id one, 3 in total.
    EXPECT_EQ(log.Count(Log::Level::Warning), 3);
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "Animator on 'Body' has no parameter 'AnimIt'"));
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "Animator on 'Body' has no parameter 'Trigger_C'"));
    // A hash cannot be turned back into its name, so the message for an unknown id shows the
    // number.
    const std::string unknownId =
        fmt::format("Animator on 'Body' has no parameter with id {0}", Animator::StringToHash("nope"));
    EXPECT_TRUE(log.Contains(Log::Level::Warning, unknownId));

    // Clearing lets the count below cover type mismatches alone: two float writes to 'AnimInt'
    // give one warning and the trigger write to 'Force Run' gives the second.
    log.Clear();
    a->SetInteger("AnimInt", 5);
    a->SetFloat("AnimInt", 2.5f);
    a->SetFloat("AnimInt", 2.5f);
    a->SetTrigger("Force Run");
    EXPECT_EQ(a->GetInteger("AnimInt"), 5) << "a mistyped write changes nothing";
    EXPECT_FALSE(a->GetBool("Force Run"));
    EXPECT_EQ(log.Count(Log::Level::Warning), 2);
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "Animator on 'Body' has parameter 'AnimInt' as an int, not a float"));
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "has parameter 'Force Run' as a bool, not a trigger"));
}

// One transition A -> B with one condition; does it fire for this value?
TEST_F(Animators, ConditionModesTable) {
    struct Case {
        const char* what;
        Type type;
        Mode mode;
        float threshold;
        std::function<void(Animator&)> set;
        bool fires;
    };
    // These build a setter for a table row. The value is captured by copy because the returned
    // lambda outlives the call that made it.
    auto setInt = [](int v) { return [v](Animator& a) { a.SetInteger("p", v); }; };
    auto setFloat = [](float v) { return [v](Animator& a) { a.SetFloat("p", v); }; };
    auto setBool = [](bool v) { return [v](Animator& a) { a.SetBool("p", v); }; };
    const Case cases[] = {
        {"int equals", Type::Int, Mode::Equals, 5, setInt(5), true},
        {"int equals, other", Type::Int, Mode::Equals, 5, setInt(4), false},
        {"int not equals", Type::Int, Mode::NotEquals, 5, setInt(4), true},
        {"int not equals, same", Type::Int, Mode::NotEquals, 5, setInt(5), false},
        {"int greater", Type::Int, Mode::Greater, 3, setInt(4), true},
        {"int greater, equal", Type::Int, Mode::Greater, 3, setInt(3), false},
        {"int less", Type::Int, Mode::Less, 3, setInt(2), true},
        {"int less, equal", Type::Int, Mode::Less, 3, setInt(3), false},
        {"float greater", Type::Float, Mode::Greater, 0.5f, setFloat(0.51f), true},
        {"float greater, equal", Type::Float, Mode::Greater, 0.5f, setFloat(0.5f), false},
        {"float less", Type::Float, Mode::Less, 0.5f, setFloat(0.49f), true},
        {"float less, above", Type::Float, Mode::Less, 0.5f, setFloat(0.6f), false},
        {"bool true", Type::Bool, Mode::If, 0, setBool(true), true},
        {"bool true, false", Type::Bool, Mode::If, 0, setBool(false), false},
        {"bool false", Type::Bool, Mode::IfNot, 0, setBool(false), true},
        {"bool false, true", Type::Bool, Mode::IfNot, 0, setBool(true), false},
        {"trigger set", Type::Trigger, Mode::If, 0, [](Animator& a) { a.SetTrigger("p"); }, true},
        {"trigger not set", Type::Trigger, Mode::If, 0, [](Animator&) {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh object per row keeps values and states apart; its name is the row's description,
        // so a log message would point at the row.
        auto* a = Make(c.what)->AddComponent<Animator>();
        a->AddParameter("p", c.type);
        // No defaultState is given, so the first state added, A, is where the machine starts. B
        // has no way out, so a transition that fires stays visible.
        a->AddState(State("A"));
        a->AddState(State("B"));
        a->AddTransition(When("A", "B", {{"p", c.mode, c.threshold}}));
        c.set(*a);
        Step();
        EXPECT_EQ(a->CurrentStateName(), c.fires ? "B" : "A");
        // Removes the finished body so that it is not stepped along with the later rows.
        Component::Destroy(a->Owner());
    }
    // No row may pair a mode with a type it does not fit; that would log an error and drop the
    // transition, and a row expecting no change would then pass for the wrong reason.
    EXPECT_EQ(log.Count(Log::Level::Error), 0);
}

TEST_F(Animators, TriggerStaysSetUntilATransitionConsumesIt) {
    Animator* a = Body();
    a->AddState(State("Idle"));
    a->AddState(State("Duck", 0.5f, false));
    a->AddTransition(When("Idle", "Duck", {{"Trigger_A", Mode::If, 0}}));
    // No condition, just an exit time of 1, so Duck returns to Idle when its half-second clip has
    // played through, 30 frames after entry.
    Animator::Transition back = When("Duck", "Idle", {});
    back.hasExitTime = true;
    back.exitTime = 1;
    a->AddTransition(back);

    a->SetTrigger(Ids::TriggerA);
    Step();
    EXPECT_EQ(a->CurrentStateName(), "Duck");
    EXPECT_TRUE(a->StateChangedThisFrame());
    EXPECT_FALSE(a->GetBool(Ids::TriggerA)) << "consumed by the transition";
    Step();
    EXPECT_FALSE(a->StateChangedThisFrame());

    // Fired while ducking: nothing from Duck tests it, so it waits and sends the body straight back.
    a->SetTrigger(Ids::TriggerA);
    // The limit of 40 frames leaves room beyond the 30 that Duck lasts, yet still ends the test if
    // the return never happens.
    ASSERT_TRUE(StepUntil([&] { return a->IsInState("Idle"); }, 40));
    // Arriving in Idle does not also take the transition to Duck in the same frame; the trigger is
    // still set here and is used on the next step.
    EXPECT_TRUE(a->GetBool(Ids::TriggerA));
    Step();
    EXPECT_EQ(a->CurrentStateName(), "Duck");
    EXPECT_FALSE(a->GetBool(Ids::TriggerA));

    // A reset trigger is gone.
    ASSERT_TRUE(StepUntil([&] { return a->IsInState("Idle"); }, 40));
    a->SetTrigger(Ids::TriggerA);
    a->ResetTrigger("Trigger_A");
    Step(3);
    EXPECT_EQ(a->CurrentStateName(), "Idle");
}

// Transitions from 'Any' are tested whatever the current state is, so a single integer can select
// the state directly, without a transition for each pair.
TEST_F(Animators, AnimIntSelectsTheMappedStateFromAnyState) {
    Animator* a = Body();
    const std::pair<int, const char*> map[] = {{0, "Idle"}, {1, "Movement"}, {5, "Electrify"}, {7, "Duck"}};
    for (const auto& [value, name] : map) {
        a->AddState(State(name));
        a->AddTransition(When("Any", name, {{"AnimInt", Mode::Equals, static_cast<float>(value)}}));
    }
    // AnimInt defaults to 0, which maps to the starting state Idle.
    Step();
    EXPECT_EQ(a->CurrentStateName(), "Idle");
    for (int value : {5, 1, 7, 0, 5}) {
        SCOPED_TRACE(value);
        a->SetInteger(Ids::AnimInt, value);
        Step();
        const char* expected = "";
        for (const auto& [v, name] : map)
            if (v == value) expected = name;
        EXPECT_EQ(a->CurrentStateName(), expected);
        EXPECT_TRUE(a->StateChangedThisFrame());
        // The frame that enters a state does not advance it, so time is exactly 0 here and 3 * kDt
        // after three more frames.
        EXPECT_EQ(a->NormalizedTime(), 0.0f);
        // Holding the value keeps the state running instead of re-entering it every frame.
        Step(3);
        EXPECT_FALSE(a->StateChangedThisFrame());
        EXPECT_NEAR(a->NormalizedTime(), 3 * kDt, 1e-5f);
    }
    // A value with no state leaves the body where it is.
    a->SetInteger(Ids::AnimInt, 40);
    Step();
    EXPECT_EQ(a->CurrentStateName(), "Electrify");
}

TEST_F(Animators, ExitTimeWaitsForTheClipAndSpeedScalesIt) {
    Animator* a = Body();
    a->AddState(State("Get_Up", 0.5f, false));
    a->AddState(State("Idle"));
    Animator::Transition done = When("Get_Up", "Idle", {});
    done.hasExitTime = true;
    done.exitTime = 1;
    a->AddTransition(done);

    // Half a second is 30 frames: after 29 the normalised time is 29 / 30, about 0.967, and the
    // next frame reaches the exit time of 1.
    Step(29);
    EXPECT_EQ(a->CurrentStateName(), "Get_Up");
    EXPECT_NEAR(a->NormalizedTime(), 29 * kDt / 0.5f, 1e-4f);
    Step();
    EXPECT_EQ(a->CurrentStateName(), "Idle");

    // Twice the speed from the animator, and twice again from the state's speed parameter.
    a->states[0].speedParameter = "Speed";
    // The state was edited in place, so the speed parameter's name has to be resolved again before
    // it has any effect.
    a->Rebuild();
    a->SetFloat(Ids::Speed, 2);
    // The two speeds multiply to 4, so the 30 frames shrink to 7.5: after 7 the time is 28 / 30,
    // and the eighth frame passes 1.
    a->speed = 2;
    a->Play("Get_Up");
    // Play reports the change immediately, before any step.
    EXPECT_TRUE(a->StateChangedThisFrame());
    Step(7);
    EXPECT_EQ(a->CurrentStateName(), "Get_Up");
    Step(1);
    EXPECT_EQ(a->CurrentStateName(), "Idle");
}

TEST_F(Animators, LoopingExitTimeFiresWhereALoopPassesIt) {
    Animator* a = Body();
    a->AddState(State("Walk", 1.0f, true));
    a->AddState(State("Stop"));
    // The transition needs both parts: Force Run must be false, and the time must pass 0.5 within
    // a loop in that same frame.
    Animator::Transition t = When("Walk", "Stop", {{"Force Run", Mode::IfNot, 0}});
    t.hasExitTime = true;
    t.exitTime = 0.5f;
    a->AddTransition(t);
    a->SetBool(Ids::ForceRun, true);
    Step(45);  // past the half of the first loop while the condition is false
    EXPECT_EQ(a->CurrentStateName(), "Walk");
    a->SetBool(Ids::ForceRun, false);
    // Waits for the half of the next loop, at 1.5: frame 90.
    Step(44);
    EXPECT_EQ(a->CurrentStateName(), "Walk");
    // Normalised time keeps counting across loops instead of wrapping back to 0, so the whole part
    // is the number of finished loops.
    EXPECT_GT(a->NormalizedTime(), 1.4f);
    Step();
    EXPECT_EQ(a->CurrentStateName(), "Stop");
}

TEST_F(Animators, PlayJumpsAndTimeFollowsTheGameClock) {
    Animator* a = Body();
    a->AddState(State("Idle"));
    a->AddState(State("Wave"));
    a->Play("Wave", 0.25f);
    EXPECT_EQ(a->CurrentStateName(), "Wave");
    EXPECT_EQ(a->NormalizedTime(), 0.25f);
    a->Play("Dance");
    a->Play("Dance");
    // An unknown state name leaves both the state and its time alone, and repeating the call adds
    // no second warning.
    EXPECT_EQ(a->CurrentStateName(), "Wave");
    EXPECT_EQ(log.Count(Log::Level::Warning), 1);
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "Animator on 'Body' has no state 'Dance'"));

    engine.SetTimeScale(0);
    // With the time scale at 0, frames still run but the animation does not advance, so the offset
    // of 0.25 is unchanged.
    Step(5);
    EXPECT_EQ(a->NormalizedTime(), 0.25f);
    a->ignoreTimeScale = true;
    Step(6);
    // Six unscaled frames add 6 / 60 = 0.1 to the 0.25 held during the pause.
    EXPECT_NEAR(a->NormalizedTime(), 0.35f, 1e-5f);
}

TEST_F(Animators, StateTableFromSceneData) {
    // The data refers to the component by the string "Animator", so its types are registered
    // before the first load.
    RegisterAnimatorTypes();
    std::vector<std::string> errors;
    // Idle is listed second but named as defaultState, so starting there shows that the setting is
    // honoured over the list order.
    ASSERT_TRUE(SceneLoader::BuildSceneFromText(*scene, R"({"name": "Level", "objects": [
      {"name": "Citizen", "children": [{"name": "Body", "components": [{"type": "Animator",
        "parameters": [{"name": "AnimInt", "type": "Int"},
                       {"name": "Speed", "type": "Float", "defaultFloat": 1},
                       {"name": "Offset", "type": "Float", "defaultFloat": 0.5},
                       {"name": "Trigger_A", "type": "Trigger"}],
        "defaultState": "Idle",
        "states": [{"name": "Movement", "clip": "walk_cycle", "speedParameter": "Speed", "offsetParameter": "Offset"},
                   {"name": "Idle", "clip": "idle", "length": 2},
                   {"name": "Duck", "clip": "duck", "length": 0.5, "loop": false}],
        "transitions": [
          {"from": "Any", "to": "Movement", "conditions": [{"parameter": "AnimInt", "mode": "Equals", "threshold": 1}]},
          {"from": "Idle", "to": "Duck", "conditions": [{"parameter": "Trigger_A", "mode": "If"}]},
          {"from": "Duck", "to": "Idle", "hasExitTime": true, "exitTime": 1}
        ]}]}]}
    ]})",
                                                "level.json", errors))
        << ::testing::PrintToString(errors);
    engine.Wake(scene->Find("Citizen"));
    auto* a = scene->Find("Citizen/Body")->GetComponent<Animator>();
    ASSERT_TRUE(a);
    EXPECT_EQ(a->CurrentStateName(), "Idle");
    EXPECT_EQ(a->CurrentState()->clip, "idle");
    a->SetTrigger("Trigger_A");
    Step();
    EXPECT_EQ(a->CurrentState()->clip, "duck");
    a->SetInteger("AnimInt", 1);
    // The machine is in Duck and its clip has not ended; the transition from 'Any' takes it out
    // without waiting for the exit time.
    Step();
    EXPECT_EQ(a->CurrentStateName(), "Movement");
    EXPECT_EQ(a->NormalizedTime(), 0.5f) << "starts at the offset parameter";
    EXPECT_EQ(log.Count(Log::Level::Error), 0);

    // A bad value in the data fails the load and names where it is.
    Scene staging("bad", -1);
    errors.clear();
    EXPECT_FALSE(SceneLoader::BuildSceneFromText(staging, R"({"name": "Bad", "objects": [{"name": "Body",
        "components": [{"type": "Animator", "parameters": [{"name": "AnimInt", "type": "Integer"}]}]}]})",
                                                 "bad.json", errors));
    // The message gives file, object, component and the index of the faulty parameter, then the
    // accepted values, enough to find the mistake in a large scene.
    EXPECT_THAT(errors, ::testing::Contains(HasSubstr("bad.json: Body: Animator.parameters[0].type: "
                                                      "unknown value 'Integer' (one of: Float, Int, Bool, Trigger)")));
}

TEST_F(Animators, InconsistentTablesAreLoggedAndTheRestStillWorks) {
    Animator* a = Body();
    a->defaultState = "Sleep";
    a->states = {State("Idle"), State("Run"), State("Idle")};
    a->states[1].speedParameter = "AnimInt";
    // Transitions 0 to 3 each have a different fault, and the messages identify them by this
    // index. The last one is valid and shows that the faulty ones do not take it down with them.
    a->transitions = {
        When("Idle", "Fly", {{"Trigger_A", Mode::If, 0}}),  When("Idle", "Run", {{"AnimInt", Mode::If, 0}}),
        When("Idle", "Run", {{"Nope", Mode::If, 0}}),       When("Idle", "Run", {}),
        When("Idle", "Run", {{"Speed", Mode::Greater, 2}}),
    };
    a->Rebuild();
    const char* problems[] = {
        "Animator on 'Body': state 'Idle' is declared twice",
        "Animator on 'Body': state 'Run' speedParameter 'AnimInt' is an int, it needs a float",
        "Animator on 'Body': transition 0 (Idle -> Fly): no state 'Fly'",
        "Animator on 'Body': transition 1 (Idle -> Run): condition 'AnimInt If': 'AnimInt' is an int",
        "Animator on 'Body': transition 2 (Idle -> Run): condition on unknown parameter 'Nope'",
        "Animator on 'Body': transition 3 (Idle -> Run): it has neither conditions nor an exit time",
        "Animator on 'Body': defaultState names no state 'Sleep'; starting in 'Idle'",
    };
    for (const char* p : problems) EXPECT_TRUE(log.Contains(Log::Level::Error, p)) << p;
    // The exact count also rules out an extra message, for instance about the valid transition or
    // a follow-on from an earlier fault.
    EXPECT_EQ(log.Count(Log::Level::Error), static_cast<int>(std::size(problems)));

    a->SetTrigger(Ids::TriggerA);
    a->SetInteger(Ids::AnimInt, 1);
    // Both values would satisfy transitions 0 and 1, and transition 3 has nothing to wait for, so
    // staying in Idle shows that the rejected ones are skipped.
    Step();
    EXPECT_EQ(a->CurrentStateName(), "Idle");
    // 3 is greater than the threshold of 2, so the one valid transition fires, and Run can be
    // entered despite its unusable speed parameter.
    a->SetFloat(Ids::Speed, 3);
    Step();
    EXPECT_EQ(a->CurrentStateName(), "Run");
}

}  // namespace
}  // namespace zv
