/*
 * Checks how a won or lost level sets off interactions. The victory hook answers the OnVictory
 * event while the level's current section equals its own triggerSection. The failure hook is sent
 * no event here: it notices a lost character as frames are stepped, once a level is current and
 * the first press has come. Tests build a hook, step a frame so that it has its first run, then
 * raise the event or change a character. Probes write their calls to the shared journal, so its
 * order and length tell what fired.
 */
#include "TriggerFixture.h"

#include "characters/Character.h"
#include "characters/CharacterTypes.h"
#include "triggers/InteractOnFailure.h"
#include "triggers/InteractOnVictory.h"

using namespace zv;
using namespace zv::test;
using ::testing::ElementsAre;

class OutcomeHooks : public TriggerFixture {
protected:
    // Fields are filled in after AddComponent but before the next Step, because a hook judges its
    // lists at its first run and removes itself if they are empty.
    InteractOnVictory* VictoryHook(const std::string& name, int section, std::vector<InteractPlayer> interactions) {
        auto* hook = Make(name)->AddComponent<InteractOnVictory>();
        hook->triggerSection = section;
        hook->interactions = std::move(interactions);
        return hook;
    }
    Character* Person(const std::string& name) {
        auto* c = Make(name)->AddComponent<Character>();
        c->characterSection = -1;  // not part of any section's count
        return c;
    }
    // Each failure hook sits on an object named "Failure Hook"; the expected warning texts contain
    // that name followed by the component type, so renaming it here breaks them.
    InteractOnFailure* FailureHook(std::vector<Ref<Character>> watched, std::vector<InteractPlayer> interactions) {
        auto* hook = Make("Failure Hook")->AddComponent<InteractOnFailure>();
        hook->charactersToCheck = std::move(watched);
        hook->interactions = std::move(interactions);
        return hook;
    }
    // The press is state of GameControl, not of the hook, so a test that loops over cases has to
    // take it back with InitialTouch(false).
    void FirstPress() { GameControl::InitialTouch(true); }
};

// The hook of section 0 in a two-section level stays quiet when the level is won in section 1.
TEST_F(OutcomeHooks, VictoryFiresOnlyTheHooksOfTheCurrentSection) {
    ProbeTrigger* early = Probe("Early");
    ProbeTrigger* late = Probe("Late");
    VictoryHook("Hook 0", 0, {InteractPlayer(early, 0, false)});
    VictoryHook("Hook 1", 1, {InteractPlayer(late, 0, false), InteractPlayer(late, 0, true)});
    Step();
    MakeLevelCurrent(1);
    GameControl::OnVictory.Raise();
    // With a delay of 0 the calls arrive during Raise itself, with no Step between, and in the
    // order of the list.
    EXPECT_THAT(Calls(), ElementsAre("Late trigger", "Late reset"));

    // The journal accumulates; without this the two earlier entries would still stand before
    // "Early trigger".
    journal.clear();
    // The section is changed after both hooks are set up, which shows that the hook compares
    // sections at the moment of the victory and not when it starts.
    level->currentSection = 0;
    GameControl::OnVictory.Raise();
    EXPECT_THAT(Calls(), ElementsAre("Early trigger")) << "fires at each victory while its section is current";
}

TEST_F(OutcomeHooks, VictoryGoesThroughTheDispatcherDelaysIncluded) {
    ProbeTrigger* p = Probe("Fireworks");
    VictoryHook("Hook", 0, {InteractPlayer(p, 0.5f, false)});
    Step();
    MakeLevelCurrent(0);
    GameControl::OnVictory.Raise();
    // Unlike an interaction with delay 0, one with 0.5 s must not have reached the probe by the
    // time Raise returns.
    EXPECT_TRUE(journal.empty());
    ASSERT_TRUE(StepUntil([&] { return p->triggers == 1; }, 60));
}

TEST_F(OutcomeHooks, VictoryHookIsDeafWhileDisabledOrWithoutALevel) {
    ProbeTrigger* p = Probe("Fireworks");
    InteractOnVictory* hook = VictoryHook("Hook", 0, {InteractPlayer(p, 0, false)});
    Step();
    GameControl::OnVictory.Raise();
    EXPECT_TRUE(journal.empty()) << "no level current";

    MakeLevelCurrent(0);
    hook->SetEnabled(false);
    GameControl::OnVictory.Raise();
    EXPECT_TRUE(journal.empty()) << "disabled";

    // Enabling twice must not subscribe twice: a second subscription would bring the count to 2
    // for the single victory below.
    hook->SetEnabled(true);
    hook->SetEnabled(true);
    GameControl::OnVictory.Raise();
    EXPECT_EQ(p->triggers, 1) << "enabled again, heard once";

    Component::Destroy(hook->Owner());
    Step();
    GameControl::OnVictory.Raise();
    EXPECT_EQ(p->triggers, 1) << "destroyed";
    // A count of 0 shows that the hook took itself off the event, rather than staying subscribed
    // and keeping quiet.
    EXPECT_EQ(GameControl::OnVictory.Count(), 0);
}

// The two flags choose which of the hook's lists get an entry; warning is the text expected for
// that combination.
struct EmptyHookCase {
    const char* name;
    bool withInteractions;
    bool withCharacters;
    const char* warning;
};

// A hook with nothing to do says so at its first run and removes itself.
TEST_F(OutcomeHooks, HookWithNothingToDoWarnsAndRemovesItself) {
    ProbeTrigger* p = Probe("Alarm");
    Character* guard = Person("Guard");
    const EmptyHookCase cases[] = {
        {"failure, no interactions", false, true, "No Interactions Found Failure Hook (InteractOnFailure)"},
        {"failure, no characters", true, false, "No Characters To Check Failure Hook (InteractOnFailure)"},
        {"failure, neither", false, false, "No Interactions Found Failure Hook (InteractOnFailure)"},
    };
    for (const auto& c : cases) {
        // The count below is per case, so warnings of the case before must not be left in the log.
        log.Clear();
        std::vector<Ref<Character>> watched;
        if (c.withCharacters) watched.push_back(guard);
        std::vector<InteractPlayer> interactions;
        if (c.withInteractions) interactions.push_back(InteractPlayer(p, 0, false));
        InteractOnFailure* hook = FailureHook(watched, interactions);
        // The hook is gone after the next Step, so its owner is fetched first; from there on the
        // test touches the holder and not the hook.
        SceneObject* holder = hook->Owner();
        Step();
        // With both lists empty there is still one warning: missing interactions are reported and
        // the characters are not mentioned.
        EXPECT_EQ(log.Count(Log::Level::Warning), 1) << c.name;
        EXPECT_TRUE(log.Contains(Log::Level::Warning, c.warning)) << c.name;
        EXPECT_EQ(holder->GetComponent<InteractOnFailure>(), nullptr) << c.name;
        // The hook removes just itself, so the object that held it has to be destroyed here.
        Component::Destroy(holder);
    }

    log.Clear();
    SceneObject* holder = VictoryHook("Victory Hook", 0, {})->Owner();
    Step();
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "No Interactions Found Victory Hook (InteractOnVictory)"));
    EXPECT_EQ(holder->GetComponent<InteractOnVictory>(), nullptr);
    EXPECT_EQ(GameControl::OnVictory.Count(), 0);
}

// EmptySlot is a reference that was never set, while Destroyed is one that was set and whose
// object has gone. Dead and BeingShot leave the object in place and differ in status.
enum class Loss { None, EmptySlot, Destroyed, Dead, BeingShot };

struct FailureCase {
    const char* name;
    Loss loss;
    bool fires;
};

// Watched: a guard who stays well, then a second entry that is lost (or not) in the way the case says.
TEST_F(OutcomeHooks, FailureFiresOnceWhenAWatchedCharacterIsDeadOrGone) {
    const FailureCase cases[] = {
        {"all alive", Loss::None, false},
        {"empty slot", Loss::EmptySlot, true},
        {"destroyed", Loss::Destroyed, true},
        {"dead", Loss::Dead, true},
        {"being shot is still there", Loss::BeingShot, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        // Both gates are closed again for each case. Left open by the case before, they would let
        // a lossy case fire during the first three frames.
        GameSession::Current().level = nullptr;
        GameControl::InitialTouch(false);
        ProbeTrigger* alarm = Probe("Alarm");
        Character* guard = Person("Guard");
        Character* other = Person("Other");
        std::vector<Ref<Character>> watched{guard};
        // The healthy guard is entry 0 and the loss is entry 1, so a firing proves that one lost
        // character is enough and that the search goes past the first entry.
        watched.push_back(c.loss == Loss::EmptySlot ? Ref<Character>() : Ref<Character>(other));
        InteractOnFailure* hook =
            FailureHook(watched, {InteractPlayer(alarm, 0, false), InteractPlayer(alarm, 0, true)});
        SceneObject* holder = hook->Owner();
        if (c.loss == Loss::Destroyed) Component::Destroy(other->Owner());
        if (c.loss == Loss::Dead) other->SetCurrentStatus(Character::Status::Dead);
        if (c.loss == Loss::BeingShot) other->SetCurrentStatus(Character::Status::BeingShot);

        Step(3);
        EXPECT_TRUE(journal.empty()) << "no level yet";
        MakeLevelCurrent();
        Step(3);
        EXPECT_TRUE(journal.empty()) << "no first press yet";

        FirstPress();
        Step();
        if (c.fires) {
            EXPECT_THAT(Calls(), ElementsAre("Alarm trigger", "Alarm reset")) << "on the first frame after the press";
        } else {
            EXPECT_TRUE(journal.empty());
        }
        Step(5);
        // Two entries are one firing, a trigger and a reset. Five more frames with the character
        // still lost must add nothing.
        EXPECT_EQ(journal.size(), c.fires ? 2u : 0u) << "at most once";
        EXPECT_EQ(holder->GetComponent<InteractOnFailure>() != nullptr, !c.fires) << "removed once fired";
        for (SceneObject* o : {alarm->Owner(), guard->Owner(), holder}) Component::Destroy(o);
        // A destroyed character's raw pointer must not be used again, not even to ask for its
        // owner.
        if (c.loss != Loss::Destroyed) Component::Destroy(other->Owner());
        Step();
    }
}

TEST_F(OutcomeHooks, FailureFiresWhenTheWatchedCharacterDiesLater) {
    ProbeTrigger* alarm = Probe("Alarm");
    Character* guard = Person("Guard");
    FailureHook({guard}, {InteractPlayer(alarm, 1.0f, false)});
    MakeLevelCurrent();
    FirstPress();
    Step(30);
    EXPECT_TRUE(journal.empty());
    guard->SetCurrentStatus(Character::Status::Dead);
    Step();
    // The guard goes while the one-second delay is still running, so the pending interaction can
    // depend on neither the hook nor the character.
    Component::Destroy(guard->Owner());
    // The delay runs on the game controller after the hook removed itself.
    ASSERT_TRUE(StepUntil([&] { return alarm->triggers > 0; }, 90));
    // Longer than the delay, so a second firing would have shown by now.
    Step(90);
    EXPECT_EQ(alarm->triggers, 1);
}

// An empty slot fires at the first press; the level data gets a word about it when the hook first runs.
TEST_F(OutcomeHooks, FailureWarnsAboutAnEmptySlotButKeepsItsMeaning) {
    ProbeTrigger* alarm = Probe("Alarm");
    Character* guard = Person("Guard");
    Character* gone = Person("Gone");
    // A destroyed character is no authoring slip; only a slot never filled is worth the warning.
    FailureHook({guard, Ref<Character>(), gone}, {InteractPlayer(alarm, 0, false)});
    // Destroyed before the hook's first run, so that run meets both kinds of gap: slot 1 never
    // set, slot 2 set but gone. Slots count from 0.
    Component::Destroy(gone->Owner());
    Step();
    EXPECT_EQ(log.Count(Log::Level::Warning), 1);
    EXPECT_TRUE(
        log.Contains(Log::Level::Warning, "Empty slot 1 in charactersToCheck of Failure Hook (InteractOnFailure)"));
    // The warning does not remove the hook, unlike an empty list; it still has to fire once both
    // gates open.
    MakeLevelCurrent();
    FirstPress();
    Step();
    EXPECT_EQ(alarm->triggers, 1);
}

TEST_F(OutcomeHooks, HooksReadFromLevelData) {
    // The level below uses the type Character, so the character types are registered before it is
    // loaded.
    RegisterCharacterTypes();
    ASSERT_TRUE(Load(R"([
        {"name": "Guard", "components": [{"type": "Character", "characterSection": -1}]},
        {"name": "Alarm", "components": [{"type": "ProbeTrigger"}]},
        {"name": "Hook", "components": [{"type": "InteractOnFailure", "resetTrigger": true,
            "charactersToCheck": ["Guard", null],
            "interactions": [{"triggerable": "Alarm", "triggerDelay": 0, "resetTrigger": false}]}]}
    ])"))
        << ::testing::PrintToString(errors);
    auto* hook = loaded->Find("Hook")->GetComponent<InteractOnFailure>();
    // A null in the data keeps its place in the list; dropping it would lose the meaning of an
    // empty slot and shift later indices.
    ASSERT_EQ(hook->charactersToCheck.size(), 2u);
    EXPECT_EQ(hook->charactersToCheck[0].Get(), loaded->Find("Guard")->GetComponent<Character>());
    EXPECT_FALSE(hook->charactersToCheck[1].WasSet());
    // This is the hook's own field; the interaction in its list carries a separate resetTrigger,
    // set to false above.
    EXPECT_TRUE(hook->resetTrigger);
}
