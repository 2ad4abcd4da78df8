/*
 * Tests how characters answer when someone they watch is zapped: by cowering, by fleeing, or not
 * at all. The people are built in code with a list of the characters they watch, and a test calls
 * TriggerReactions on the watched one in place of a real zap. The outcome is read from the status
 * and from a shared journal, in which each scripted action notes that it was run. Watched
 * characters must be created before their watchers, and Begin must run before the first reaction,
 * because it activates the people and starts the level. The last tests cover the length of
 * invulnerability and the boss that refuses to be destroyed.
 */
#include "CharacterFixture.h"

#include "characters/AlienKing.h"
#include "platform/animation/controller/Animator.h"

#include <algorithm>

using namespace zv;
using namespace zv::test;
using S = Character::Status;
using Anim = Character::Anim;

namespace {

// Citizens and aliens built in code, watching each other; the level runs so reactions see a current level.
class CharacterReactions : public CharacterFixture {
protected:
    void SetUp() override {
        CharacterFixture::SetUp();
        MakeWorld();
    }
    // The object is inactive while the component is added, so section, type and watch list are
    // already filled in when the character first becomes active in Begin. Without that it would
    // start with an empty watch list.
    Character* Person(const std::string& name, SkinManager::InsideType type, std::vector<Character*> watches = {}) {
        SceneObject* o = Make(name, levelObject);
        o->SetActive(false);
        auto* c = o->AddComponent<Character>();
        c->characterSection = 0;
        c->setInsideType = type;
        for (Character* w : watches) c->reactTo.emplace_back(w);
        return c;
    }
    // An action that stands in for a scripted step. When run it leaves an entry made of the
    // character's name and its own, such as "Citizen Run", so the tests can see which chain was
    // taken and by whom.
    NoteAction* Note(const std::string& name, S forStatus, int frames = 1) {
        auto* a = Make(name, levelObject)->AddComponent<NoteAction>();
        a->statusForAction = forStatus;
        a->frames = frames;
        a->journal = &journal;
        return a;
    }
    // The people are activated before Play, so they are there when the level starts.
    void Begin(std::initializer_list<Character*> people) {
        for (Character* c : people) c->Owner()->SetActive(true);
        Play();
    }
    std::vector<std::string> journal;
};

TEST_F(CharacterReactions, ACitizenCowersAtTheFirstOfTwoAliensAndFleesAtTheSecond) {
    struct Case {
        bool escapeAfterFirstAlien;
        S afterFirst;
    } cases[] = {{false, S::Cowering}, {true, S::Escaping}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.escapeAfterFirstAlien ? "escapes after the first" : "waits for both");
        Character* a = Person("Alien A", SkinManager::InsideType::Alien);
        Character* b = Person("Alien B", SkinManager::InsideType::Alien);
        Character* citizen = Person("Citizen", SkinManager::InsideType::Human, {a, b});
        citizen->escapeAfterFirstAlien = c.escapeAfterFirstAlien;
        citizen->scriptedEscape = {Note("Run", S::Escaping)};
        // The level is started in the first round and still runs in the second. From then on the
        // new people are just activated and given 3 frames to settle.
        if (!level->Owner()->ActiveSelf()) {
            Begin({a, b, citizen});
        } else {
            for (Character* p : {a, b, citizen}) p->Owner()->SetActive(true);
            Step(3);
        }
        // The count starts at the number of aliens watched, here 2, and goes down by one for each
        // alien that triggers. At 0 a citizen flees; the flag makes it flee at 1 already.
        EXPECT_EQ(citizen->enemiesTillEscape, 2);

        a->TriggerReactions();
        EXPECT_EQ(citizen->GetCurrentStatus(), c.afterFirst);
        EXPECT_EQ(citizen->enemiesTillEscape, 1);
        if (!c.escapeAfterFirstAlien) {
            // 200 frames are more than 3 seconds, well past the 1.5 seconds of ducking before an
            // escape, so a citizen that meant to run would have done so.
            Step(200);
            EXPECT_EQ(citizen->GetCurrentStatus(), S::Cowering) << "cowers until the second alien goes";
            b->TriggerReactions();
            EXPECT_EQ(citizen->GetCurrentStatus(), S::Escaping);
        }
        // Without a cower chain it ducks for 1.5 seconds, then runs its escape chain.
        ASSERT_TRUE(StepUntil([&] { return !journal.empty(); }, 120));
        EXPECT_THAT(journal, ::testing::ElementsAre("Citizen Run"));
        journal.clear();
        // The second round uses the same names in the same level, so the people of the first are
        // removed and the journal is emptied.
        for (Character* p : {a, b, citizen}) Component::Destroy(p->Owner());
        Step();
    }
}

TEST_F(CharacterReactions, CoweringShowsShockAndDucksOrRunsTheCowerChain) {
    Character* alien = Person("Alien", SkinManager::InsideType::Alien);
    // The second alien never triggers. It keeps the count at 1, so ducker and coward stay cowering
    // and do not go on to escape.
    Character* other = Person("Other Alien", SkinManager::InsideType::Alien);
    Character* ducker = Person("Ducker", SkinManager::InsideType::Human, {alien, other});
    Character* coward = Person("Coward", SkinManager::InsideType::Human, {alien, other});
    // Lasts 1000 frames, so the chain is still busy hiding while the test looks at it.
    coward->scriptedCower = {Note("Hide", S::Cowering, 1000)};
    Begin({alien, other, ducker, coward});
    // Bodies for the ducker, to see the animator and face told.
    auto* body = Make("Body", ducker->Owner())->AddComponent<CharacterBody>();
    auto* animator = body->Owner()->AddComponent<Animator>();
    // This animator has no controller to bring its parameters, so the two that the character sets
    // are added by hand.
    animator->AddParameter("AnimInt", Animator::Parameter::Type::Int);
    animator->AddParameter("Trigger_A", Animator::Parameter::Type::Trigger);
    body->anim = animator;
    ducker->myOutside = body;

    // No frame is stepped between this call and the checks, so status, animator parameters and
    // journal entry must be in place when it returns.
    alien->TriggerReactions();
    EXPECT_EQ(ducker->GetCurrentStatus(), S::Cowering);
    EXPECT_EQ(animator->GetInteger("AnimInt"), static_cast<int>(Anim::Duck));
    EXPECT_TRUE(animator->GetBool("Trigger_A")) << "Duck also fires Trigger_A";
    EXPECT_EQ(coward->GetCurrentStatus(), S::Cowering);
    EXPECT_THAT(journal, ::testing::ElementsAre("Coward Hide"));
}

TEST_F(CharacterReactions, AnAlienSeeingAnAlienZappedCowersButNeverFlees) {
    Character* alien = Person("Alien", SkinManager::InsideType::Alien);
    // Watches a single alien, so its count would reach 0 at once, which makes a human flee. An
    // alien given the same escape chain has to stay where it is.
    Character* buddy = Person("Buddy", SkinManager::InsideType::Alien, {alien});
    buddy->scriptedEscape = {Note("Run", S::Escaping)};
    Begin({alien, buddy});
    alien->TriggerReactions();
    Step(200);
    EXPECT_EQ(buddy->GetCurrentStatus(), S::Cowering);
    EXPECT_TRUE(journal.empty());
}

TEST_F(CharacterReactions, SeeingACitizenZappedRunsTheFailureEscapeEvenWhenAlreadyCowering) {
    Character* alien = Person("Alien", SkinManager::InsideType::Alien);
    Character* other = Person("Other Alien", SkinManager::InsideType::Alien);
    Character* victim = Person("Victim", SkinManager::InsideType::Human);
    Character* calm = Person("Calm", SkinManager::InsideType::Human, {victim});
    // Watches two aliens and a citizen. The first alien makes it cower with one alien still to go,
    // so the escape that follows can only come from the zapped citizen.
    Character* cowering = Person("Cowering", SkinManager::InsideType::Human, {alien, other, victim});
    Character* plain = Person("Plain", SkinManager::InsideType::Human, {victim});
    for (Character* c : {calm, cowering}) {
        c->scriptedEscape = {Note("Escape", S::Escaping)};
        c->scriptedFailEscape = {Note("Fail Escape", S::Escaping)};
    }
    // Has no failure chain, so it must fall back on its ordinary escape and not stand still.
    plain->scriptedEscape = {Note("Escape", S::Escaping)};
    Begin({alien, other, victim, calm, cowering, plain});

    alien->TriggerReactions();
    ASSERT_EQ(cowering->GetCurrentStatus(), S::Cowering);
    victim->TriggerReactions();
    for (Character* c : {calm, cowering, plain}) EXPECT_EQ(c->GetCurrentStatus(), S::Escaping) << c->Owner()->Name();
    ASSERT_TRUE(StepUntil([&] { return journal.size() == 3; }, 200));
    EXPECT_THAT(journal, ::testing::UnorderedElementsAre("Calm Fail Escape", "Cowering Fail Escape", "Plain Escape"));
}

TEST_F(CharacterReactions, OnlyDefaultAndCoweringCharactersReact) {
    Character* alien = Person("Alien", SkinManager::InsideType::Alien);
    Character* busy = Person("Busy", SkinManager::InsideType::Human, {alien});
    Begin({alien, busy});
    for (S status : {S::Escaping, S::Attacking, S::Recovering, S::BeingShot, S::Dead, S::Bonus_Action_Stunned}) {
        // The status is forced and has to come out of the reaction unchanged. Otherwise a
        // character that is being shot or already fleeing would be pulled back into cowering.
        busy->SetCurrentStatus(status);
        alien->TriggerReactions();
        EXPECT_EQ(busy->GetCurrentStatus(), status);
    }
}

// Watched characters are held by handle: one that is destroyed is simply no longer heard.
TEST_F(CharacterReactions, ADestroyedWatchedCharacterLeavesNoDanglingSubscription) {
    Character* alien = Person("Alien", SkinManager::InsideType::Alien);
    Character* citizen = Person("Citizen", SkinManager::InsideType::Human, {alien});
    Begin({alien, citizen});
    Component::Destroy(alien->Owner());
    Step(2);
    EXPECT_FALSE(citizen->reactTo[0]);
    // Switching off and on makes the citizen go through its watch list again, now with a dead
    // handle in it. The entry is passed over and the count is 0, and a count that starts at 0 must
    // not be taken as having seen the last alien.
    citizen->Owner()->SetActive(false);
    citizen->Owner()->SetActive(true);
    EXPECT_EQ(citizen->enemiesTillEscape, 0);
    EXPECT_EQ(citizen->GetCurrentStatus(), S::Default);
}

TEST_F(CharacterReactions, InvulnerabilityIsExtendedNotRestarted) {
    Character* c = Person("Citizen", SkinManager::InsideType::Human);
    Begin({c});
    c->TriggerInvulnerability(0.5f);
    EXPECT_FALSE(c->IsZappable());
    Step(15);  // a quarter second
    // After 15 frames a quarter of the first half second is left over, so adding another half
    // leaves 0.75 seconds to run. A restart would leave 0.5, below the 0.7 asked for next.
    c->TriggerInvulnerability(0.5f);
    EXPECT_GT(c->invulnerableTime, 0.7f);
    // That makes 39 frames, or 0.65 seconds, since the first call, which alone would have ended
    // after 30. About 0.35 seconds of the extension remain.
    Step(24);  // the first length is over, the extension is not
    EXPECT_FALSE(c->IsZappable());
    EXPECT_TRUE(StepUntil([&] { return c->IsZappable(); }, 60));
}

TEST_F(CharacterReactions, TheZozezEvurCannotBeDestroyed) {
    Character* c = Person("Boss", SkinManager::InsideType::AlienKing);
    // Linked while the character is still inactive, so the section can take the script over when
    // the character registers.
    c->alienKingScript = Make("King", c->Owner())->AddComponent<AlienKing>();
    Begin({c});
    // Both ways of being removed are tried. Each must refuse and log the message once, hence the
    // count of 2 below.
    c->StartSequence(c->DestroyWithPoof());
    c->StartSequence(c->DestroyParasiteWithPoof());
    Step(60);
    EXPECT_TRUE(c->Owner());
    const auto& entries = log.Entries();
    EXPECT_EQ(
        std::count_if(entries.begin(), entries.end(),
                      [](const LogCapture::Entry& e) { return e.message == "You cannot destroy the Zozez Evur"; }),
        2);
    EXPECT_EQ(c->insideType(), SkinManager::InsideType::AlienKing);
    EXPECT_EQ(level->sections[0].alienKingScript.Get(), c->alienKingScript.Get());
}

}  // namespace
