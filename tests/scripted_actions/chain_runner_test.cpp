#include "ScriptedActionFixture.h"

#include "scripted_actions/SAChooseNextSA.h"

using namespace zv;
using namespace zv::test;
using ::testing::ElementsAre;
using S = Character::Status;

class ChainRunner : public ScriptedActionFixture {};

TEST_F(ChainRunner, RunsActionsInOrderAndSkipsEmptyAndDestroyedEntries) {
    Character* c = Person("Walker");
    ProbeAction* a = Probe("A", 2);
    Ref<ScriptedAction> gone = Probe("Gone");
    ProbeAction* b = Probe("B", 1);
    Component::Destroy(gone->Owner());
    Step();
    SequenceHandle run = RunChain(c, {a, nullptr, gone, b}, S::Default);
    EXPECT_EQ(FramesUntilEnd(run), 3);
    EXPECT_THAT(journal, ElementsAre("A start", "A end", "B start", "B end"));
}

// The normal chain waits between actions while the status is not Default, then goes on with the next
// action, not a repeat of the one that was running; its own cower chain runs meanwhile on its own slot.
TEST_F(ChainRunner, NormalChainWaitsForDefaultAndResumesWithTheNextAction) {
    Character* c = Person("Walker");
    ProbeAction* a = Probe("A", 3);
    ProbeAction* b = Probe("B", 1);
    ProbeAction* duck = Probe("Duck", 2, S::Cowering);
    SequenceHandle normal = RunChain(c, {a, b}, S::Default);
    Step();
    c->SetCurrentStatus(S::Cowering);
    SequenceHandle cower = RunChain(c, {duck}, S::Cowering);
    Step(10);
    EXPECT_FALSE(cower.IsRunning());
    EXPECT_TRUE(normal.IsRunning());
    EXPECT_THAT(journal, ElementsAre("A start", "Duck start", "A end", "Duck end"));
    c->SetCurrentStatus(S::Default);
    EXPECT_EQ(FramesUntilEnd(normal), 2);
    EXPECT_THAT(journal, ElementsAre("A start", "Duck start", "A end", "Duck end", "B start", "B end"));
}

TEST_F(ChainRunner, NormalChainEndsWhenKilledWhileWaiting) {
    Character* c = Person("Walker");
    SequenceHandle normal = RunChain(c, {Probe("A", 1), Probe("B", 1)}, S::Default);
    c->SetCurrentStatus(S::BeingShot);
    Step(3);
    ASSERT_TRUE(normal.IsRunning());
    c->hitpoints = 0;
    Step();
    EXPECT_FALSE(normal.IsRunning());
    c->SetCurrentStatus(S::Default);
    Step(3);
    EXPECT_THAT(journal, ElementsAre("A start", "A end"));
}

TEST_F(ChainRunner, OtherChainsEndOnceTheirStatusIsLeft) {
    Character* c = Person("Runner", S::Escaping);
    SequenceHandle escape = RunChain(c, {Probe("A", 2, S::Escaping), Probe("B", 1, S::Escaping)}, S::Escaping);
    c->SetCurrentStatus(S::Cowering);
    EXPECT_EQ(FramesUntilEnd(escape), 2);
    EXPECT_THAT(journal, ElementsAre("A start", "A end"));
}

// An action for Default reached while cowering waits and acts on Default; one for Escaping gives up at once.
TEST_F(ChainRunner, ActionReachedInAnotherStatusPausesOrGivesUpByItsOwnStatus) {
    Character* waits = Person("Waits", S::Cowering);
    Character* givesUp = Person("Gives Up", S::Cowering);
    ProbeAction* later = Probe("Later", 2);
    later->checksReadiness = true;
    ProbeAction* never = Probe("Never", 2, S::Escaping);
    never->checksReadiness = true;
    SequenceHandle first = RunChain(waits, {later}, S::Default);
    SequenceHandle second = RunChain(givesUp, {never}, S::Default);
    Step(5);
    EXPECT_THAT(journal, ElementsAre("Later start", "Never start", "Never stop"));
    waits->SetCurrentStatus(S::Default);
    givesUp->SetCurrentStatus(S::Default);
    Step(3);
    EXPECT_THAT(journal, ElementsAre("Later start", "Never start", "Never stop", "Later end"));
    EXPECT_FALSE(first.IsRunning());
    EXPECT_FALSE(second.IsRunning());
}

TEST_F(ChainRunner, ChooseNextLoopsTheRoutineFromItsIndex) {
    Character* c = Person("Walker");
    auto* loop = Action<SAChooseNextSA>("Loop");
    loop->nextScriptableAction = 1;
    SequenceHandle normal = RunChain(c, {Probe("Intro", 1), Probe("Walk", 1), loop}, S::Default);
    Step(12);
    EXPECT_TRUE(normal.IsRunning());
    ASSERT_GE(journal.size(), 6u);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Intro start"), 1);
    EXPECT_GE(std::count(journal.begin(), journal.end(), "Walk start"), 3);
}

// A jump placed in another chain still steers the normal chain, as the action is documented to do.
TEST_F(ChainRunner, ChooseNextInACowerChainSteersTheNormalChain) {
    Character* c = Person("Walker");
    auto* jump = Action<SAChooseNextSA>("Jump", S::Cowering);
    jump->nextScriptableAction = 2;
    SequenceHandle normal = RunChain(c, {Probe("A", 1), Probe("B", 1), Probe("C", 1)}, S::Default);
    c->SetCurrentStatus(S::Cowering);
    SequenceHandle cower = RunChain(c, {jump}, S::Cowering);
    Step(3);
    EXPECT_FALSE(cower.IsRunning());
    c->SetCurrentStatus(S::Default);
    EXPECT_NE(FramesUntilEnd(normal), -1);
    EXPECT_THAT(journal, ElementsAre("A start", "A end", "C start", "C end"));
}

struct BadJump {
    int index;
    S status;
    const char* message;
};

// A negative index or a status with no slot would write outside the position table: refused and logged.
TEST_F(ChainRunner, BadJumpsAreRefusedAndLogged) {
    const BadJump cases[] = {{-1, S::Default, "negative"},
                             {0, S::Bonus_Action_Gloating, "No scripted chain"},
                             {0, S::Bonus_Action_Stunned, "No scripted chain"},
                             {0, static_cast<S>(42), "No scripted chain"}};
    Character* c = Person("Walker");
    for (const BadJump& bad : cases) {
        SCOPED_TRACE(bad.message);
        c->nextScriptedAction.fill(3);
        log.Clear();
        c->SetNextScriptedAction(bad.index, bad.status);
        EXPECT_TRUE(log.Contains(Log::Level::Error, bad.message));
        EXPECT_THAT(c->nextScriptedAction, ::testing::Each(3));
    }
}

TEST_F(ChainRunner, JumpBeyondTheEndEndsTheChainAndBonusStatusesRunNoChain) {
    Character* c = Person("Walker");
    auto* jump = Action<SAChooseNextSA>("Jump");
    jump->nextScriptableAction = 99;
    SequenceHandle normal = RunChain(c, {jump, Probe("A", 1)}, S::Default);
    EXPECT_EQ(FramesUntilEnd(normal), 1);
    EXPECT_TRUE(journal.empty());

    c->SetCurrentStatus(S::Bonus_Action_Gloating);
    SequenceHandle bonus = RunChain(c, {Probe("B", 1, S::Bonus_Action_Gloating)}, S::Bonus_Action_Gloating);
    EXPECT_FALSE(bonus.IsRunning());
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(log.Contains(Log::Level::Error, "No scripted chain"));
}

// A chain whose actions all end at once and jump back would spin inside one frame for ever.
TEST_F(ChainRunner, ChainThatNeverWaitsIsHeldToOneRoundAFrame) {
    Character* c = Person("Walker");
    ProbeAction* spin = Probe("Spin", 0);
    spin->jumpTo = 0;
    SequenceHandle normal = RunChain(c, {spin}, S::Default);
    Step(3);
    EXPECT_TRUE(normal.IsRunning());
    EXPECT_LE(std::count(journal.begin(), journal.end(), "Spin start"), 8);
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "looped without waiting"));
}

// The running action is owned by the character but reads its own fields: whichever of the two goes first,
// the chain ends or goes on cleanly (the address sanitizer would catch a read of the freed one).
TEST_F(ChainRunner, ActionOrCharacterDestroyedMidRunEndsCleanly) {
    Character* c = Person("Walker");
    ProbeAction* a = Probe("A", 30);
    SequenceHandle normal = RunChain(c, {a, Probe("B", 1)}, S::Default);
    Step(2);
    Component::Destroy(a->Owner());
    EXPECT_EQ(FramesUntilEnd(normal), 3);
    EXPECT_THAT(journal, ElementsAre("A start", "B start", "B end"));

    Character* d = Person("Doomed");
    ProbeAction* shared = Probe("Shared", 30);
    SequenceHandle other = RunChain(d, {shared}, S::Default);
    Step(2);
    Component::Destroy(d->Owner());
    Step(2);
    EXPECT_FALSE(other.IsRunning());
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Shared end"), 0);
}

// Each start of a chain begins at its first action: a cower chain cut short by an escape and started again by a
// later zap replays from the start, while the normal chain's own place is kept in its own slot.
TEST_F(ChainRunner, RestartedChainReplaysFromItsStart) {
    Character* c = Person("Walker", S::Cowering);
    ProbeAction* a = Probe("A", 1, S::Cowering);
    ProbeAction* b = Probe("B", 5, S::Cowering);
    b->checksReadiness = true;
    SequenceHandle first = RunChain(c, {a, b}, S::Cowering);
    Step(3);
    c->SetCurrentStatus(S::Escaping);
    EXPECT_NE(FramesUntilEnd(first), -1);
    c->SetCurrentStatus(S::Cowering);
    SequenceHandle second = RunChain(c, {a, b}, S::Cowering);
    EXPECT_NE(FramesUntilEnd(second), -1);
    EXPECT_THAT(journal, ElementsAre("A start", "A end", "B start", "B stop", "A start", "A end", "B start", "B end"));
}
