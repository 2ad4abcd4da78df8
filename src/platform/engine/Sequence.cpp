/*
 * Runs coroutines as timed sequences, each with a SequenceState that the Scheduler owns. Starting
 * one moves its frame into a state and resumes it up to its first wait. The await_suspend methods
 * record in the state what it waits for, and ResumeDue reads that once a frame to decide whom to
 * resume. A finished or stopped sequence wakes those awaiting it through its awaiters list. Its
 * frame is released early, but the state stays in the list until Compact, so raw state pointers
 * held further up the stack remain valid during a pass.
 */
#include "platform/engine/Sequence.h"

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

#include <algorithm>

namespace zv {

// The exception goes no further than the log. The coroutine then reaches its final suspend point,
// so Resume finds it done and its awaiters go on as after a normal return.
void Sequence::promise_type::unhandled_exception() {
    Log::Error("Sequence ended by an exception{0}",
               state && state->Owner() ? " on " + state->Owner()->Owner()->Path() : std::string());
}

Sequence& Sequence::operator=(Sequence&& other) noexcept {
    if (this != &other) {
        if (handle) Discard();
        handle = other.handle;
        other.handle = {};
    }
    return *this;
}

Sequence::~Sequence() {
    if (handle) Discard();
}

void Sequence::Discard() {
    // Never started: a state made early for its binding is still its own.
    delete handle.promise().state;
    handle.destroy();
}

// Until StartState adopts it, the state belongs to the promise and Discard deletes it. A second
// BoundTo adds its targets to the same state.
void Sequence::BindBeforeStart(const TargetList& targets) {
    promise_type& p = handle.promise();
    if (!p.state) p.state = new SequenceState();
    p.state->Bind(targets);
}

bool Sequence::ChildAwaiter::await_suspend(Handle parentHandle) {
    SequenceState* parent = parentHandle.promise().state;
    // Returning true keeps the coroutine suspended. A sequence stopped while running must get back
    // to Resume this way, because its frame is released there.
    if (parent->stopped) return true;
    Scheduler& scheduler = Engine::Current().Sequences();
    SequenceState* c = scheduler.StartState(parent->owner, child.Release());
    // The links are set before the child first runs, since that run may already finish it or stop
    // the parent, and both Finish and Stop read them.
    parent->awaiting = c;
    parent->ownsAwaited = true;
    parent->wait = SequenceState::WaitKind::Child;
    c->awaiters.push_back(parent);
    scheduler.Resume(c);
    if (c->Finished()) {
        // Finished without waiting: carry on in the same breath, as a plain call would.
        parent->awaiting = nullptr;
        parent->ownsAwaited = false;
        parent->wait = SequenceState::WaitKind::None;
        return parent->stopped;
    }
    return true;
}

bool Sequence::BindAwaiter::await_suspend(Handle h) {
    SequenceState* s = h.promise().state;
    if (s->stopped) return true;
    if (!s->Bind(targets).AnyGone()) return false;
    // The binding sequence is still on the stack here, so it only marks itself. Resume sees Ended
    // once control returns and finishes it.
    s->wait = SequenceState::WaitKind::Ended;
    return true;
}

SequenceHandle::SequenceHandle(SequenceState* s) : state(s) {}

bool SequenceHandle::IsRunning() const {
    SequenceState* s = state.Get();
    return s && !s->Finished();
}

void SequenceHandle::Stop() {
    if (SequenceState* s = state.Get()) Engine::Current().Sequences().Stop(s);
}

bool SequenceHandle::Awaiter::await_ready() const noexcept {
    SequenceState* s = target.Get();
    return !s || s->Finished();
}

bool SequenceHandle::Awaiter::await_suspend(Sequence::Handle waiting) {
    SequenceState* w = waiting.promise().state;
    SequenceState* s = target.Get();
    if (!s || s->Finished()) return w->stopped;
    w->wait = SequenceState::WaitKind::Child;
    w->awaiting = s;
    // Awaiting through a handle shares the sequence without owning it: stopping the waiter leaves
    // the awaited one running.
    w->ownsAwaited = false;
    s->awaiters.push_back(w);
    return true;
}

bool Wait::Condition::await_suspend(Sequence::Handle h) {
    SequenceState* s = h.promise().state;
    Engine& engine = Engine::Current();
    // ResumeDue compares this with its own frame number, so a timed or polled wait issued in frame
    // 10 ends in frame 11 at the earliest, even with zero seconds.
    s->issuedFrame = engine.FrameCount();
    switch (kind) {
        case Kind::NextFrame:
            s->wait = SequenceState::WaitKind::NextFrame;
            break;
        case Kind::GameSeconds:
            s->wait = SequenceState::WaitKind::GameTime;
            s->wakeTime = engine.GameTime() + seconds;
            break;
        case Kind::RealSeconds:
            s->wait = SequenceState::WaitKind::RealTime;
            s->wakeTime = engine.UnscaledTime() + seconds;
            break;
        case Kind::Until:
            s->wait = SequenceState::WaitKind::Until;
            s->predicate = std::move(predicate);
            break;
        case Kind::While:
            s->wait = SequenceState::WaitKind::While;
            s->predicate = std::move(predicate);
            break;
    }
    return true;
}

bool Wait::Bound::await_suspend(Sequence::Handle h) {
    wait.await_suspend(h);
    // Wait targets go behind the lasting ones, and the count marks where they begin. With two
    // lasting targets and one for the wait, the list holds three and EndWait cuts it back to two.
    h.promise().state->Bind(targets).waitTargets = targets.size();
    return true;
}

bool Binding::AnyGone() const {
    return std::any_of(targets.begin(), targets.end(), [](const ObjectId& t) { return !t.Alive(); });
}

void Binding::EndWait() {
    targets.resize(targets.size() - waitTargets);
    waitTargets = 0;
}

Binding& SequenceState::Bind(const TargetList& targets) {
    if (!binding) binding = std::make_unique<Binding>();
    bound = true;
    binding->targets.insert(binding->targets.end(), targets.begin(), targets.end());
    return *binding;
}

Scheduler::~Scheduler() { StopAll(); }

// An empty sequence gives an empty handle. Otherwise the body has already run to its first wait on
// return, so the handle may refer to a sequence that is already finished.
SequenceHandle Scheduler::Start(Component* owner, Sequence sequence) {
    Sequence::Handle h = sequence.Release();
    if (!h) return {};
    SequenceState* s = StartState(owner, h);
    Resume(s);
    return SequenceHandle(s);
}

// Takes over the frame and any state made early for a binding. The owner's count goes up here and
// comes down once, in either Finish or Stop.
SequenceState* Scheduler::StartState(Component* owner, Sequence::Handle handle) {
    Sequence::promise_type& p = handle.promise();
    std::unique_ptr<SequenceState> state(p.state ? p.state : new SequenceState());
    SequenceState* s = state.get();
    s->handle = handle;
    s->owner = owner;
    p.state = s;
    if (owner) ++owner->sequenceCount;
    states.push_back(std::move(state));
    return s;
}

void Scheduler::Resume(SequenceState* s) {
    // The frame is released only once finished, so there is no handle to test.
    if (s->Finished() || s->running) return;
    if (s->bound) {
        // Targets are tested before the body runs again, so it never continues past a wait with
        // one gone. The wait's own targets are dropped only after this last test.
        if (s->binding->AnyGone()) {
            Finish(s);
            return;
        }
        s->binding->EndWait();
    }
    s->running = true;
    // Cleared before resuming, because the next co_await inside the body writes the new wait into
    // the same fields.
    s->wait = SequenceState::WaitKind::None;
    s->predicate = nullptr;
    s->handle.resume();
    s->running = false;
    // Stop has already lowered the owner's count and dealt with the awaiters, so only the frame is
    // left. Calling Finish as well would count the sequence down twice.
    if (s->stopped) {
        ReleaseFrame(s);
        return;
    }
    if (s->handle.done() || s->wait == SequenceState::WaitKind::Ended) Finish(s);
}

void Scheduler::Finish(SequenceState* s) {
    s->done = true;
    if (s->owner) --s->owner->sequenceCount;
    ReleaseFrame(s);
    needsCompact = true;
    decltype(s->awaiters) waiting;
    // Resumed waiters run arbitrary code, so the loop walks a local list that nothing else can
    // change.
    waiting.swap(s->awaiters);
    for (SequenceState* a : waiting) {
        if (a->Finished() || a->wait != SequenceState::WaitKind::Child) continue;
        a->awaiting = nullptr;
        a->ownsAwaited = false;
        // A waiter that is itself on the stack (it started us eagerly) carries on by itself.
        if (!a->running) Resume(a);
    }
}

void Scheduler::Stop(SequenceState* s) {
    if (s->Finished()) return;
    // Set before anything else, so a nested Stop on the same sequence returns at once.
    s->stopped = true;
    if (s->owner) --s->owner->sequenceCount;
    needsCompact = true;
    if (SequenceState* target = s->awaiting) {
        s->awaiting = nullptr;
        auto& list = target->awaiters;
        // Unlinked before the owned child is stopped, or the child would mark this sequence as
        // Ready.
        list.erase(std::remove(list.begin(), list.end(), s), list.end());
        if (s->ownsAwaited) Stop(target);
    }
    // Whoever waited for this one goes on at the next pass rather than waiting forever.
    for (SequenceState* a : s->awaiters)
        if (!a->Finished() && a->wait == SequenceState::WaitKind::Child) {
            a->awaiting = nullptr;
            a->ownsAwaited = false;
            a->wait = SequenceState::WaitKind::Ready;
        }
    s->awaiters.clear();
    // A running coroutine can't be destroyed under its own feet; Resume releases the frame when it
    // suspends.
    if (!s->running) ReleaseFrame(s);
}

void Scheduler::ReleaseFrame(SequenceState* s) {
    if (!s->handle) return;
    Sequence::Handle h = s->handle;
    // Cleared before destroy, as destructors of the coroutine's locals may call back into the
    // scheduler.
    s->handle = {};
    h.destroy();
}

void Scheduler::StopOwnedBy(const Component* owner) {
    if (!owner || owner->sequenceCount <= 0) return;
    for (size_t i = 0; i < states.size() && owner->sequenceCount > 0; ++i) {
        SequenceState* s = states[i].get();
        if (s->owner == owner && !s->Finished()) Stop(s);
    }
}

void Scheduler::ResumeDue(uint64_t frame, double gameTime, double realTime) {
    using K = SequenceState::WaitKind;
    // Sequences started during the pass lie beyond n and wait for the next one; they have already
    // run to their first wait.
    const size_t n = states.size();
    for (size_t i = 0; i < n; ++i) {
        SequenceState* s = states[i].get();
        if (s->Finished() || s->running) continue;
        bool due = false;
        bool later = frame > s->issuedFrame;
        switch (s->wait) {
            case K::NextFrame:
                due = later;
                break;
            case K::GameTime:
                due = later && gameTime >= s->wakeTime;
                break;
            case K::RealTime:
                due = later && realTime >= s->wakeTime;
                break;
            case K::Until:
                // The target test comes first, so a predicate isn't polled once a target is gone;
                // Resume then ends the sequence. Without a predicate, Until keeps waiting while
                // While ends on the next frame.
                due = later && (s->TargetGone() || (s->predicate && s->predicate()));
                break;
            case K::While:
                due = later && (s->TargetGone() || !(s->predicate && s->predicate()));
                break;
            // No frame test here: a waiter placed later in the list than the sequence that did the
            // stopping resumes in the same pass.
            case K::Ready:
                due = true;
                break;
            case K::None:
            case K::Child:
            case K::Ended:
                break;
        }
        if (due) Resume(s);
    }
    if (needsCompact) Compact();
}

void Scheduler::Compact() {
    needsCompact = false;
    // remove_if keeps the remaining states in start order. Running ones stay, since a Resume up
    // the stack still uses them.
    states.erase(
        std::remove_if(states.begin(), states.end(), [](const auto& s) { return s->Finished() && !s->running; }),
        states.end());
}

void Scheduler::StopAll() {
    // The size is read again on each turn, so sequences started while others are being stopped get
    // stopped too.
    for (size_t i = 0; i < states.size(); ++i)
        if (!states[i]->Finished()) Stop(states[i].get());
    for (auto& s : states) ReleaseFrame(s.get());
    states.clear();
    needsCompact = false;
}

int Scheduler::LiveCount() const {
    return static_cast<int>(std::count_if(states.begin(), states.end(), [](const auto& s) { return !s->Finished(); }));
}

}  // namespace zv
