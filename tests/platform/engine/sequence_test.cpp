/*
 * Checks when coroutine sequences run on a component: at start, on later frames, and once their
 * owner is deactivated, destroyed or asked to stop them. Tests start sequences through
 * StartSequence, advance the engine with Step, and compare the journal, whose order of entries
 * shows which bodies ran and when. Starting and awaiting run code at once, so a journal can be
 * checked before the first Step. The handle returned by a start tells whether that sequence is
 * still live.
 */
#include "support/EngineFixture.h"

#include "platform/engine/Time.h"

#include <gmock/gmock.h>

using namespace zv;
using namespace zv::test;
using ::testing::ElementsAre;

namespace {

// A component whose sequences write what they do into a journal.
class Runner : public Component {
public:
    std::vector<std::string> journal;
    bool flag = false;

    // Both parameters are taken by value, so they live in the coroutine frame and remain valid
    // after the calling expression ends; references to temporaries would dangle at the first
    // resume.
    Sequence Marks(std::string tag, Wait::Condition wait) {
        journal.push_back(tag + " begin");
        co_await std::move(wait);
        journal.push_back(tag + " end");
    }
    Sequence Child() {
        journal.push_back("child begin");
        co_await Wait::NextFrame();
        journal.push_back("child end");
    }
    Sequence Instant() {
        journal.push_back("instant");
        co_return;
    }
    // Awaits one child that finishes without suspending and one that needs a frame, so both ways
    // back into the caller are covered.
    Sequence Parent() {
        journal.push_back("parent begin");
        co_await Instant();
        journal.push_back("after instant");
        co_await Child();
        journal.push_back("parent end");
    }
};

}  // namespace

class Sequences : public EngineFixture {
protected:
    Runner* runner = Make("Runner")->AddComponent<Runner>();
};

TEST_F(Sequences, StartRunsAtOnceUpToTheFirstWait) {
    SequenceHandle h = runner->StartSequence(runner->Marks("a", Wait::NextFrame()));
    EXPECT_THAT(runner->journal, ElementsAre("a begin"));
    EXPECT_TRUE(h.IsRunning());
    Step();
    EXPECT_THAT(runner->journal, ElementsAre("a begin", "a end"));
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(Sequences, AwaitedSequenceResumesItsCallerTheMomentItEnds) {
    runner->StartSequence(runner->Parent());
    EXPECT_THAT(runner->journal, ElementsAre("parent begin", "instant", "after instant", "child begin"));
    Step();
    EXPECT_THAT(runner->journal,
                ElementsAre("parent begin", "instant", "after instant", "child begin", "child end", "parent end"));
}

// At scale 0, 60 steps are one real second, enough for the real wait of half a second, while the
// game wait has made no progress. It then still needs its full 0.5 * 60 = 30 frames.
TEST_F(Sequences, GameTimeFreezesAtTimeScaleZeroWhileRealTimeGoesOn) {
    runner->StartSequence(runner->Marks("game", Wait::Seconds(0.5)));
    runner->StartSequence(runner->Marks("real", Wait::RealSeconds(0.5)));
    engine.SetTimeScale(0);
    Step(60);
    EXPECT_THAT(runner->journal, ElementsAre("game begin", "real begin", "real end"));
    EXPECT_DOUBLE_EQ(engine.GameTime(), 0.0);
    engine.SetTimeScale(1);
    int frames = 0;
    // The bound of 100 frames keeps a wait that never ends from hanging the test.
    while (runner->journal.size() < 4 && frames < 100) {
        Step();
        ++frames;
    }
    EXPECT_EQ(runner->journal.back(), "game end");
    EXPECT_EQ(frames, 30) << "half a second at the fixed step of 1/60";
}

TEST_F(Sequences, UntilAndWhilePollOncePerFrameFromTheNextFrame) {
    runner->flag = true;
    // The lambda reads the flag again at each poll, so changing it between steps decides when a
    // wait ends.
    runner->StartSequence(runner->Marks("until", Wait::Until([&] { return runner->flag; })));
    runner->StartSequence(runner->Marks("while", Wait::While([&] { return runner->flag; })));
    EXPECT_EQ(runner->journal.size(), 2u) << "even a condition already true waits for the next frame";
    Step();
    EXPECT_THAT(runner->journal, ElementsAre("until begin", "while begin", "until end"));
    runner->flag = false;
    Step();
    EXPECT_EQ(runner->journal.back(), "while end");
}

// The wait would last 6 steps of 1/60, so after 30 steps a merely paused sequence would have
// written its end mark.
TEST_F(Sequences, DeactivationEndsOwnedSequencesForGood) {
    SequenceHandle h = runner->StartSequence(runner->Marks("a", Wait::Seconds(0.1)));
    runner->Owner()->SetActive(false);
    EXPECT_FALSE(h.IsRunning());
    runner->Owner()->SetActive(true);
    Step(30);
    EXPECT_THAT(runner->journal, ElementsAre("a begin"));
}

TEST_F(Sequences, DestroyingTheOwnerEndsItsSequencesAndWaitersGoOn) {
    SceneObject* other = Make("Other");
    auto* watcher = other->AddComponent<Runner>();
    SequenceHandle long_ = runner->StartSequence(runner->Marks("long", Wait::Seconds(10)));
    // The lambda takes its pointer and handle as parameters, which are kept in the coroutine
    // frame; captures would stay in the closure object instead.
    auto waitFor = [](Runner* w, SequenceHandle h) -> Sequence {
        co_await h;
        w->journal.push_back("waited");
    };
    watcher->StartSequence(waitFor(watcher, long_));
    Component::Destroy(runner->Owner());
    Step(2);
    EXPECT_FALSE(long_.IsRunning());
    EXPECT_THAT(watcher->journal, ElementsAre("waited")) << "a stopped sequence releases whoever awaited it";
}

TEST_F(Sequences, SequenceThatDeactivatesItsOwnObjectStopsSafely) {
    auto selfStop = [](Runner* r) -> Sequence {
        r->journal.push_back("before");
        // The body is still executing when its owner goes inactive, so its frame has to stay alive
        // until control reaches the next co_await.
        r->Owner()->SetActive(false);
        co_await Wait::NextFrame();
        r->journal.push_back("never");
    };
    runner->StartSequence(selfStop(runner));
    Step(3);
    EXPECT_THAT(runner->journal, ElementsAre("before"));
    EXPECT_EQ(engine.Sequences().LiveCount(), 0);
}

// Parent is suspended inside Child when it is stopped, so neither "child end" nor "parent end" may
// appear, while the unrelated sequence on the same component finishes.
TEST_F(Sequences, StopEndsOneSequenceAndWhatItAwaitsDirectly) {
    SequenceHandle h = runner->StartSequence(runner->Parent());
    runner->StartSequence(runner->Marks("other", Wait::NextFrame()));
    runner->StopSequence(h);
    Step(2);
    EXPECT_THAT(runner->journal,
                ElementsAre("parent begin", "instant", "after instant", "child begin", "other begin", "other end"));
}

TEST_F(Sequences, ResumeInStartOrderAfterUpdatesBeforeLateUpdates) {
    struct Phases : Runner {
        void Update() override { journal.push_back("update"); }
        void LateUpdate() override { journal.push_back("late"); }
    };
    auto* p = Make("P")->AddComponent<Phases>();
    // One frame passes first, and its entries are cleared, so only the later frame is compared.
    Step();
    p->journal.clear();
    p->StartSequence(p->Marks("first", Wait::NextFrame()));
    p->StartSequence(p->Marks("second", Wait::NextFrame()));
    p->journal.clear();
    Step();
    EXPECT_THAT(p->journal, ElementsAre("update", "first end", "second end", "late"));
}

TEST_F(Sequences, StartOnInactiveObjectIsRefusedWithWarning) {
    runner->Owner()->SetActive(false);
    // Calling Marks only creates the coroutine. Its body waits for StartSequence, which is why a
    // refused start leaves the journal empty.
    SequenceHandle h = runner->StartSequence(runner->Marks("x", Wait::NextFrame()));
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(runner->journal.empty());
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "Sequence not started"));
}
