#pragma once

#include "platform/engine/FramePool.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// Older standard libraries (the web build's) still keep the coroutine types under std::experimental.
#if __has_include(<coroutine>)
#include <coroutine>
namespace zv::coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace zv::coro
#else
#include <experimental/coroutine>
namespace zv::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace zv::coro
#endif

namespace zv {

class Component;
class SequenceState;
class Scheduler;

// What a sequence or a wait can be bound to: a Ref of any kind, or an object. An empty one counts as gone.
struct BindTarget {
    ObjectId id;
    BindTarget(const Object* target) : id(target ? target->Id() : ObjectId{}) {}
    template <typename T>
    BindTarget(const Ref<T>& target) : id(target.Id()) {}
};

// The targets of a bound sequence; those of its current wait alone, if any, are at the back.
// What bound sequences and waits hold, from the pool: a bound wait is made every frame it is awaited.
using TargetList = std::vector<ObjectId, FrameAllocator<ObjectId>>;

struct Binding {
    static void* operator new(std::size_t size) { return FramePool::Allocate(size); }
    static void operator delete(void* binding, std::size_t size) noexcept { FramePool::Free(binding, size); }
    TargetList targets;
    size_t waitTargets = 0;

    bool AnyGone() const;
    void EndWait();
};

// A timed sequence: a C++20 coroutine returning Sequence. It does nothing until started
// (Component::StartSequence) or awaited from another sequence; starting runs it at once up to its
// first wait. Awaiting a Sequence runs it as part of the awaiting one and resumes the caller the
// moment it finishes.
//
// A sequence can be bound to targets (objects, components, any Ref): once one of them is destroyed, the
// sequence ends, as if it returned, at the next point where it would be resumed (its first run, the end of
// a wait, the end of what it awaits), and whoever awaits it goes on at once. A bound Until or While ends at
// its first poll after, without polling. Only destruction counts: a target merely deactivated keeps it going.
// Bindings are not inherited: a sequence it awaits runs on, and the bound one ends when that returns.
//
// With g++ 12, give sequences arguments that are cheap to copy (references, pointers, Refs, numbers):
// a shared_ptr taken by value, or captured in a Wait::Until lambda inside a co_await, has been seen
// released twice under the address sanitizer.
class [[nodiscard]] Sequence {
public:
    struct promise_type {
        SequenceState* state = nullptr;  // made when it starts, or before for a sequence bound before it starts
        Sequence get_return_object() { return Sequence(coro::coroutine_handle<promise_type>::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        // Frames come from a pool: sequences start and end all through play.
        static void* operator new(std::size_t size) { return FramePool::Allocate(size); }
        static void operator delete(void* frame, std::size_t size) noexcept { FramePool::Free(frame, size); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Sequence() = default;
    Sequence(Sequence&& other) noexcept : handle(other.handle) { other.handle = {}; }
    Sequence& operator=(Sequence&& other) noexcept;
    ~Sequence();
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;

    bool Valid() const { return static_cast<bool>(handle); }
    Handle Release() {
        Handle h = handle;
        handle = {};
        return h;
    }

    // This sequence, bound to the targets from its first run on: `StartSequence(Body().BoundTo(target))`.
    template <typename... Targets>
    Sequence BoundTo(const Targets&... targets) && {
        if (handle) BindBeforeStart({BindTarget(targets).id...});
        return std::move(*this);
    }

    struct BindAwaiter;
    // Inside a sequence, `co_await Sequence::BindTo(target);` binds it from there on, and ends it there
    // if a target is already gone.
    template <typename... Targets>
    static BindAwaiter BindTo(const Targets&... targets);

    struct ChildAwaiter;
    ChildAwaiter operator co_await() &&;

private:
    explicit Sequence(Handle h) : handle(h) {}
    void BindBeforeStart(const TargetList& targets);
    void Discard();
    Handle handle;
};

struct Sequence::ChildAwaiter {
    Sequence child;
    bool await_ready() const noexcept { return !child.Valid(); }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}
};

inline Sequence::ChildAwaiter Sequence::operator co_await() && { return ChildAwaiter{std::move(*this)}; }

struct Sequence::BindAwaiter {
    TargetList targets;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Handle h);
    void await_resume() const noexcept {}
};

template <typename... Targets>
Sequence::BindAwaiter Sequence::BindTo(const Targets&... targets) {
    return BindAwaiter{{BindTarget(targets).id...}};
}

// What a started sequence can be asked from outside: is it still running, stop it, await it.
class SequenceHandle {
public:
    SequenceHandle() = default;
    explicit SequenceHandle(SequenceState* s);
    bool IsRunning() const;
    void Stop();
    SequenceState* State() const { return state.Get(); }

    struct Awaiter {
        Ref<SequenceState> target;
        bool await_ready() const noexcept;
        bool await_suspend(Sequence::Handle waiting);
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const { return Awaiter{state}; }

private:
    Ref<SequenceState> state;
};

// The wait kinds a sequence can co_await.
namespace Wait {

struct Bound;

struct Condition {
    enum class Kind { NextFrame, GameSeconds, RealSeconds, Until, While };
    Kind kind;
    double seconds = 0;
    std::function<bool()> predicate;

    // This wait only, bound: `co_await Wait::Seconds(2).BoundTo(target);` ends the sequence where the wait
    // ends if a target is gone by then (see Sequence).
    template <typename... Targets>
    Bound BoundTo(const Targets&... targets) &&;

    bool await_ready() const noexcept { return false; }
    bool await_suspend(Sequence::Handle h);
    void await_resume() const noexcept {}
};

struct Bound {
    Condition wait;
    TargetList targets;

    bool await_ready() const noexcept { return false; }
    bool await_suspend(Sequence::Handle h);
    void await_resume() const noexcept {}
};

template <typename... Targets>
Bound Condition::BoundTo(const Targets&... targets) && {
    return Bound{std::move(*this), {BindTarget(targets).id...}};
}

inline Condition NextFrame() { return {Condition::Kind::NextFrame, 0, {}}; }
// Game time: frozen while the time scale is 0.
inline Condition Seconds(double s) { return {Condition::Kind::GameSeconds, s, {}}; }
// Real time: goes on whatever the time scale.
inline Condition RealSeconds(double s) { return {Condition::Kind::RealSeconds, s, {}}; }
// Polled once a frame, from the frame after the wait began.
inline Condition Until(std::function<bool()> p) { return {Condition::Kind::Until, 0, std::move(p)}; }
inline Condition While(std::function<bool()> p) { return {Condition::Kind::While, 0, std::move(p)}; }

}  // namespace Wait

// Book-keeping of one started sequence. Lives in the scheduler; weakly referenced by handles.
class SequenceState final : public Object {
public:
    static void* operator new(std::size_t size) { return FramePool::Allocate(size); }
    static void operator delete(void* state, std::size_t size) noexcept { FramePool::Free(state, size); }
    using Awaiters = std::vector<SequenceState*, FrameAllocator<SequenceState*>>;
    // Ended: Sequence::BindTo found a target already gone; it ends as soon as it is back in the scheduler.
    enum class WaitKind { None, NextFrame, GameTime, RealTime, Until, While, Child, Ready, Ended };

    Component* Owner() const { return owner; }
    bool Finished() const { return done || stopped; }

private:
    friend class Scheduler;
    friend class Sequence;
    friend class SequenceHandle;
    friend struct Wait::Condition;
    friend struct Wait::Bound;

    Binding& Bind(const TargetList& targets);
    bool TargetGone() const { return bound && binding->AnyGone(); }

    Sequence::Handle handle;
    Component* owner = nullptr;
    WaitKind wait = WaitKind::None;
    double wakeTime = 0;
    uint64_t issuedFrame = 0;
    std::function<bool()> predicate;
    SequenceState* awaiting = nullptr;  // what this one waits for
    std::unique_ptr<Binding> binding;   // made on its first binding
    Awaiters awaiters;                  // sequences waiting for this one to finish
    bool ownsAwaited = false;           // awaited directly: stopped together with this one
    bool running = false;
    bool done = false;
    bool stopped = false;
    bool bound = false;  // it ends at a resume point once a target is gone; beside the flags read each frame
};

// Runs every started sequence: resumes those whose wait is over, once a frame, in start order.
class Scheduler {
public:
    Scheduler() = default;
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    SequenceHandle Start(Component* owner, Sequence sequence);
    void Stop(SequenceState* state);
    void StopOwnedBy(const Component* owner);
    // The frame's pass: resume every sequence whose wait has ended.
    void ResumeDue(uint64_t frame, double gameTime, double realTime);
    void StopAll();
    int LiveCount() const;

private:
    friend class Sequence;
    friend class SequenceHandle;
    friend struct Wait::Condition;

    SequenceState* StartState(Component* owner, Sequence::Handle handle);
    void Resume(SequenceState* state);
    void Finish(SequenceState* state);
    void ReleaseFrame(SequenceState* state);
    void Compact();

    std::vector<std::unique_ptr<SequenceState>> states;
    bool needsCompact = false;
};

}  // namespace zv
