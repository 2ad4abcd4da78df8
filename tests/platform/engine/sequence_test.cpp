/*
 * Tests coroutine sequences that a component starts and the engine resumes frame by frame. A
 * started sequence runs at once to its first wait; later steps resume it after Update and before
 * LateUpdate. The bodies note their progress in a Runner's journal, so the expected list shows
 * both order and timing. The later tests bind a wait or a whole sequence to targets: once a target
 * is gone, the sequence ends at its next resume point, its frame is released and whoever awaits it
 * goes on. Timed waits are checked in steps of 1/60 second.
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
    int polls = 0;

    // Notes when a sequence's frame is released, so a test sees it ended cleanly and for good.
    struct FrameGuard {
        std::vector<std::string>* journal;
        // Runs when the coroutine frame is destroyed, whether the body returned or was cut off at
        // its wait. Without "resumed" before it, the body never got past the wait.
        ~FrameGuard() { journal->push_back("frame released"); }
    };
    // The awaitable is taken by value, so it lives in the coroutine frame for as long as the wait
    // lasts.
    template <typename Awaitable>
    Sequence Guarded(Awaitable wait) {
        FrameGuard guard{&journal};
        journal.push_back("begin");
        co_await std::move(wait);
        journal.push_back("resumed");
    }
    // One tick is written per resumption, so the ticks count how often the sequence was resumed.
    Sequence Ticks(int count) {
        for (int i = 0; i < count; ++i) {
            co_await Wait::NextFrame();
            journal.push_back("tick");
        }
    }

    // The tag is taken by value because it is read again after the wait, when a reference to the
    // caller's temporary would dangle.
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
    // There is no wait in here; co_return alone makes it a coroutine, and awaiting it costs no
    // frame.
    Sequence Instant() {
        journal.push_back("instant");
        co_return;
    }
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
    // Instant ends inside the await, so Parent goes on without a step and stops only at the wait
    // in Child.
    EXPECT_THAT(runner->journal, ElementsAre("parent begin", "instant", "after instant", "child begin"));
    Step();
    EXPECT_THAT(runner->journal,
                ElementsAre("parent begin", "instant", "after instant", "child begin", "child end", "parent end"));
}

TEST_F(Sequences, GameTimeFreezesAtTimeScaleZeroWhileRealTimeGoesOn) {
    runner->StartSequence(runner->Marks("game", Wait::Seconds(0.5)));
    runner->StartSequence(runner->Marks("real", Wait::RealSeconds(0.5)));
    engine.SetTimeScale(0);
    // Sixty steps are enough for the real wait of 0.5 seconds, while the game clock does not move.
    Step(60);
    EXPECT_THAT(runner->journal, ElementsAre("game begin", "real begin", "real end"));
    EXPECT_DOUBLE_EQ(engine.GameTime(), 0.0);
    engine.SetTimeScale(1);
    int frames = 0;
    // Three entries exist already, so the fourth, "game end", stops the loop. The cap of 100 keeps
    // a wait that never ends from hanging the test.
    while (runner->journal.size() < 4 && frames < 100) {
        Step();
        ++frames;
    }
    EXPECT_EQ(runner->journal.back(), "game end");
    EXPECT_EQ(frames, 30) << "half a second at the fixed step of 1/60";
}

TEST_F(Sequences, UntilAndWhilePollOncePerFrameFromTheNextFrame) {
    runner->flag = true;
    runner->StartSequence(runner->Marks("until", Wait::Until([&] { return runner->flag; })));
    runner->StartSequence(runner->Marks("while", Wait::While([&] { return runner->flag; })));
    EXPECT_EQ(runner->journal.size(), 2u) << "even a condition already true waits for the next frame";
    Step();
    // With the flag true, Until ends on its first poll, whereas While holds on until the flag is
    // cleared.
    EXPECT_THAT(runner->journal, ElementsAre("until begin", "while begin", "until end"));
    runner->flag = false;
    Step();
    EXPECT_EQ(runner->journal.back(), "while end");
}

TEST_F(Sequences, DeactivationEndsOwnedSequencesForGood) {
    SequenceHandle h = runner->StartSequence(runner->Marks("a", Wait::Seconds(0.1)));
    runner->Owner()->SetActive(false);
    EXPECT_FALSE(h.IsRunning());
    runner->Owner()->SetActive(true);
    // Thirty steps are well over the wait of 0.1 seconds, so "a end" would show up if reactivation
    // revived the sequence.
    Step(30);
    EXPECT_THAT(runner->journal, ElementsAre("a begin"));
}

TEST_F(Sequences, DestroyingTheOwnerEndsItsSequencesAndWaitersGoOn) {
    SceneObject* other = Make("Other");
    auto* watcher = other->AddComponent<Runner>();
    SequenceHandle long_ = runner->StartSequence(runner->Marks("long", Wait::Seconds(10)));
    // Captures nothing and takes its needs as parameters, because parameters are copied into the
    // coroutine frame while captures stay in the lambda object.
    auto waitFor = [](Runner* w, SequenceHandle h) -> Sequence {
        co_await h;
        w->journal.push_back("waited");
    };
    watcher->StartSequence(waitFor(watcher, long_));
    Component::Destroy(runner->Owner());
    // The owner goes within these two steps. The ten seconds are far from over, so it is the stop
    // that releases the watcher, not the end of the wait.
    Step(2);
    EXPECT_FALSE(long_.IsRunning());
    EXPECT_THAT(watcher->journal, ElementsAre("waited")) << "a stopped sequence releases whoever awaited it";
}

TEST_F(Sequences, SequenceThatDeactivatesItsOwnObjectStopsSafely) {
    auto selfStop = [](Runner* r) -> Sequence {
        r->journal.push_back("before");
        // Stops the sequence while its body is still running inside StartSequence. The body
        // carries on to its co_await and is never resumed from there.
        r->Owner()->SetActive(false);
        co_await Wait::NextFrame();
        r->journal.push_back("never");
    };
    runner->StartSequence(selfStop(runner));
    Step(3);
    EXPECT_THAT(runner->journal, ElementsAre("before"));
    EXPECT_EQ(engine.Sequences().LiveCount(), 0);
}

TEST_F(Sequences, StopEndsOneSequenceAndWhatItAwaitsDirectly) {
    SequenceHandle h = runner->StartSequence(runner->Parent());
    runner->StartSequence(runner->Marks("other", Wait::NextFrame()));
    // Parent is waiting inside Child here, so Child has to end too: "child end" must not appear,
    // while the other sequence of the same owner goes on.
    runner->StopSequence(h);
    Step(2);
    EXPECT_THAT(runner->journal,
                ElementsAre("parent begin", "instant", "after instant", "child begin", "other begin", "other end"));
}

TEST_F(Sequences, ResumeInStartOrderAfterUpdatesBeforeLateUpdates) {
    // Writes its hooks into the same journal as its sequences, so their order within one frame
    // becomes visible.
    struct Phases : Runner {
        void Update() override { journal.push_back("update"); }
        void LateUpdate() override { journal.push_back("late"); }
    };
    auto* p = Make("P")->AddComponent<Phases>();
    Step();
    p->journal.clear();
    p->StartSequence(p->Marks("first", Wait::NextFrame()));
    p->StartSequence(p->Marks("second", Wait::NextFrame()));
    // Cleared again because both sequences wrote their begin lines on starting, outside the frame
    // under test.
    p->journal.clear();
    Step();
    EXPECT_THAT(p->journal, ElementsAre("update", "first end", "second end", "late"));
}

TEST_F(Sequences, StartOnInactiveObjectIsRefusedWithWarning) {
    runner->Owner()->SetActive(false);
    // Marks only creates the sequence. The empty journal shows that its body does not begin until
    // StartSequence accepts it.
    SequenceHandle h = runner->StartSequence(runner->Marks("x", Wait::NextFrame()));
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(runner->journal.empty());
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "Sequence not started"));
}

// Bound sequences: once a target is destroyed, the sequence ends as if it returned, at the next point where
// it would be resumed.
class BoundSequences : public Sequences {
protected:
    // Runs what it is given from its next Update, so that what it destroys goes at that frame's end.
    class Doer : public Component {
    public:
        std::function<void()> next;
        void Update() override {
            // The exchange empties next before the call, so a function runs once, and one that
            // sets next again is not overwritten.
            if (next) std::exchange(next, nullptr)();
        }
    };

    SceneObject* target = Make("Target");
    Doer* doer = Make("Doer")->AddComponent<Doer>();
    uint64_t Frame() const { return engine.FrameCount(); }
    // What is started here reaches its wait within this frame, and what is destroyed here is gone
    // when this returns, before the wait can end.
    void DuringNextFrame(std::function<void()> what) {
        doer->next = std::move(what);
        Step();
    }
};

TEST_F(BoundSequences, TargetDestroyedDuringAWaitEndsItWhereTheWaitEndsForEveryKindOfWait) {
    struct Case {
        const char* name;
        // Takes the Runner as an argument because every round makes a new one, and the polling
        // waits read its flag and count into its polls.
        std::function<Wait::Condition(Runner*)> wait;
    };
    const Case cases[] = {
        {"next frame", [](Runner*) { return Wait::NextFrame(); }},
        {"game seconds", [](Runner*) { return Wait::Seconds(0.5); }},
        {"real seconds", [](Runner*) { return Wait::RealSeconds(0.5); }},
        {"until", [](Runner* r) { return Wait::Until([r] { return ++r->polls, r->flag; }); }},
        {"while", [](Runner* r) { return Wait::While([r] { return ++r->polls, !r->flag; }); }},
    };
    for (const Case& c : cases)
        for (bool wholeSequence : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (wholeSequence ? ", sequence bound" : ", wait bound"));
            auto* r = Make("R")->AddComponent<Runner>();
            SceneObject* t = Make("T");
            SequenceHandle h;
            DuringNextFrame([&] {
                // Binds either the sequence that Guarded returns or just the wait passed into it.
                // The target is destroyed only after the start, so the body gets as far as
                // "begin".
                h = wholeSequence ? r->StartSequence(r->Guarded(c.wait(r)).BoundTo(t))
                                  : r->StartSequence(r->Guarded(c.wait(r).BoundTo(t)));
                Component::Destroy(t);
            });
            // Half a second takes 30 steps, so 40 bring every timed wait past its end.
            Step(40);
            EXPECT_THAT(r->journal, ElementsAre("begin", "frame released"));
            EXPECT_FALSE(h.IsRunning());
            EXPECT_EQ(r->polls, 0) << "a bound condition is not polled once its target is gone";
            // Would end the until and while waits if either were still being polled.
            r->flag = true;
            Step(2);
            EXPECT_THAT(r->journal, ElementsAre("begin", "frame released")) << "never resumed after its end";
            Component::Destroy(r->Owner());
            Step();
        }
    EXPECT_EQ(engine.Sequences().LiveCount(), 0);
}

TEST_F(BoundSequences, EndsAtTheFrameItWouldHaveResumedAndItsAwaiterGoesOnAtOnce) {
    uint64_t parentWentOnAt = 0;
    // The lambda and the locals it captures by reference must outlive the wait, since the body
    // writes parentWentOnAt only when the child has ended.
    auto parent = [&](Runner* r) -> Sequence {
        co_await r->Marks("child", Wait::Seconds(0.5)).BoundTo(target);
        parentWentOnAt = Frame();
    };
    runner->StartSequence(parent(runner));
    // The child has reached its wait inside StartSequence, so the half second counts from this
    // frame.
    const uint64_t started = Frame();
    Component::Destroy(target);
    Step(10);
    EXPECT_EQ(parentWentOnAt, 0u) << "nothing ends before its resume point";
    Step(30);
    EXPECT_EQ(parentWentOnAt, started + 30) << "half a second at 1/60: the child's wait ends, the parent goes on";
    EXPECT_THAT(runner->journal, ElementsAre("child begin"));
}

TEST_F(BoundSequences, DestroyedBetweenFramesEndsItAtTheNextFrameButAPendingDestructionDoesNot) {
    SequenceHandle h = runner->StartSequence(runner->Ticks(3).BoundTo(target));
    Component::Destroy(target);  // still alive until this frame's end, after the sequences have run
    Step();
    EXPECT_THAT(runner->journal, ElementsAre("tick"));
    // The target went at the end of the previous step, so this one ends the sequence instead of
    // writing a second tick.
    Step();
    EXPECT_THAT(runner->journal, ElementsAre("tick"));
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(BoundSequences, AnyOfSeveralTargetsGoneEndsIt) {
    auto* part = Make("Part")->AddComponent<Runner>();
    const Ref<SceneObject> whole(target);
    // Several targets may be given at once, here a handle and a component pointer; losing either
    // one is enough.
    SequenceHandle h = runner->StartSequence(runner->Ticks(10).BoundTo(whole, part));
    Step(2);
    Component::Destroy(part);  // a component alone, its object staying
    // The destruction is still pending in the first of these steps, which gives the third tick;
    // the second step ends the sequence.
    Step(3);
    EXPECT_THAT(runner->journal, ElementsAre("tick", "tick", "tick"));
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(whole);
}

TEST_F(BoundSequences, TargetAliveOrMerelyDeactivatedKeepsItRunningThroughEveryKindOfWait) {
    auto body = [](Runner* r) -> Sequence {
        co_await Wait::NextFrame();
        co_await Wait::Seconds(0.1);
        co_await Wait::RealSeconds(0.1);
        co_await Wait::Until([r] { return r->flag; });
        co_await r->Child();
        co_await Sequence::BindTo(r);
        r->journal.push_back("done");
    };
    SequenceHandle h = runner->StartSequence(body(runner).BoundTo(target));
    // Deactivation stops only sequences owned by that object. This one is owned by the runner, and
    // its target merely has to exist.
    target->SetActive(false);
    // The first three waits take about 1 + 6 + 6 frames, so after 20 steps the body is held at
    // Until with the flag still false.
    Step(20);
    runner->flag = true;
    Step(3);
    EXPECT_THAT(runner->journal, ElementsAre("child begin", "child end", "done"));
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(BoundSequences, AWaitBindingHoldsForThatWaitOnly) {
    auto body = [](Runner* r, SceneObject* t) -> Sequence {
        co_await Wait::NextFrame().BoundTo(t);
        r->journal.push_back("bound wait over");
        co_await Wait::Seconds(0.1);
        r->journal.push_back("unbound wait over");
    };
    runner->StartSequence(body(runner, target));
    Step();
    // The bound wait ended in the step before, so the loss falls into the unbound wait and must
    // not end the sequence.
    Component::Destroy(target);
    Step(10);
    EXPECT_THAT(runner->journal, ElementsAre("bound wait over", "unbound wait over"));
}

TEST_F(BoundSequences, AnAwaitedChildRunsOnAndTheBoundParentEndsWhenItReturns) {
    SequenceHandle h;
    DuringNextFrame([&] {
        // The binding covers Parent but not the Child it awaits. Child runs on to "child end", and
        // Parent ends where it would have been resumed, without "parent end".
        h = runner->StartSequence(runner->Parent().BoundTo(target));
        Component::Destroy(target);
    });
    Step(2);
    EXPECT_THAT(runner->journal, ElementsAre("parent begin", "instant", "after instant", "child begin", "child end"));
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(BoundSequences, BindingFromInsideHoldsFromThereOnAndEndsItAtOnceIfTheTargetIsGone) {
    // The target comes as a handle because in the second run it is already destroyed when BindTo
    // looks at it.
    auto bindsLater = [](Runner* r, Ref<SceneObject> t) -> Sequence {
        co_await Wait::NextFrame();
        r->journal.push_back("unbound wait over");
        co_await Sequence::BindTo(t);
        r->journal.push_back("bound");
        co_await Wait::NextFrame();
        r->journal.push_back("never");
    };
    auto awaits = [](Runner* r, Sequence child) -> Sequence {
        co_await std::move(child);
        r->journal.push_back("parent on");
    };
    const Ref<SceneObject> t(target);
    runner->StartSequence(bindsLater(runner, t));
    // Takes effect only at the end of the coming frame, so BindTo still finds the target alive and
    // the body passes it in the same step. The sequence then ends at the wait that follows.
    Component::Destroy(target);
    Step();
    EXPECT_THAT(runner->journal, ElementsAre("unbound wait over", "bound"));
    Step(3);
    EXPECT_THAT(runner->journal, ElementsAre("unbound wait over", "bound"));

    runner->journal.clear();
    runner->StartSequence(awaits(runner, bindsLater(runner, t)));
    Step();
    EXPECT_THAT(runner->journal, ElementsAre("unbound wait over", "parent on"))
        << "already gone: it ends at the binding and its awaiter goes on in the same breath";
}

TEST_F(BoundSequences, BoundToATargetAlreadyGoneOrNeverSetItNeverRuns) {
    const Ref<SceneObject> gone(Make("Gone"));
    Component::Destroy(gone.Get());
    Step();
    // Covers both kinds of empty handle. The body is not entered for either, so its guard is never
    // made and not even "frame released" is written.
    for (const Ref<SceneObject>& t : {gone, Ref<SceneObject>()}) {
        SequenceHandle h = runner->StartSequence(runner->Guarded(Wait::NextFrame()).BoundTo(t));
        EXPECT_FALSE(h.IsRunning());
    }
    EXPECT_TRUE(runner->journal.empty());
    EXPECT_EQ(engine.Sequences().LiveCount(), 0);
}

TEST_F(BoundSequences, ABoundSequenceNeverStartedLeavesNothingBehind) {
    // Taken once the fixture's objects exist, so a higher count at the end could only come from
    // the two sequences below.
    const int live = Object::LiveCount();
    { Sequence dropped = runner->Ticks(1).BoundTo(target); }
    // The sequence above was dropped unstarted; the next one is refused because its owner is
    // inactive. Neither may leave an object alive.
    runner->Owner()->SetActive(false);
    SequenceHandle refused = runner->StartSequence(runner->Ticks(1).BoundTo(target));
    EXPECT_FALSE(refused.IsRunning());
    EXPECT_EQ(Object::LiveCount(), live);
}
