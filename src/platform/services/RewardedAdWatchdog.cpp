/*
 * Wraps advert callbacks so that the caller gets at most one result, and a failure if none arrives
 * in time. Guard moves them into a shared Watch, starts TimeLimit on the engine and returns
 * replacements that report into that Watch. Reports from other threads are posted to the engine,
 * and Deliver decides from the flags whether a callback runs. Without an engine there is no time
 * limit and reports are delivered in place.
 */
#include "platform/services/RewardedAdWatchdog.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Sequence.h"

#include <memory>
#include <thread>

namespace zv {
namespace {

enum class Report { Start, Finish, Failure, Success };

const char* ReportName(Report r) {
    switch (r) {
        case Report::Start:
            return "start";
        case Report::Finish:
            return "finish";
        case Report::Failure:
            return "failure";
        case Report::Success:
            return "success";
    }
    return "?";
}

// Shared by the returned callbacks and the time limit. The flags have no lock: while an engine
// runs, they are used only on its main thread.
struct Watch {
    std::string placement;
    RewardedAdCallbacks callbacks;
    std::function<void()> onTimeout;
    Engine* engine = nullptr;
    std::thread::id mainThread;
    bool started = false;
    bool finished = false;
    bool ended = false;
};

void Deliver(const std::shared_ptr<Watch>& w, Report report) {
    if (w->ended) {
        // A result after the watchdog (or an earlier result) decided must not change the outcome.
        if (report == Report::Failure || report == Report::Success)
            Log::Warning("Rewarded advert \"{0}\" reported {1} after it had ended; ignored", w->placement,
                         ReportName(report));
        // A late start or finish is dropped silently, as it carries no result.
        return;
    }
    // The callback is copied out and the flags are set before it runs. A callback that reports
    // again from inside therefore finds the matter decided, and clearing the Watch cannot destroy
    // the function being run.
    std::function<void()> call;
    switch (report) {
        case Report::Start:
            if (w->started) return;
            w->started = true;
            call = w->callbacks.onStart;
            break;
        case Report::Finish:
            if (w->finished) return;
            w->finished = true;
            call = w->callbacks.onFinish;
            break;
        case Report::Failure:
        case Report::Success:
            w->ended = true;
            call = report == Report::Success ? w->callbacks.onSuccess : w->callbacks.onFailure;
            // Nothing else will be called: let go of whatever the caller's callbacks hold.
            w->callbacks = {};
            w->onTimeout = nullptr;
            break;
    }
    if (call) call();
}

void DeliverOnMainThread(const std::shared_ptr<Watch>& w, Report report) {
    if (!w->engine || std::this_thread::get_id() == w->mainThread) {
        Deliver(w, report);
        return;
    }
    w->engine->Post([w, report] { Deliver(w, report); });
}

// The pointer is taken by value because the coroutine outlives the call that made it; a reference
// would dangle after the first wait.
Sequence TimeLimit(std::shared_ptr<Watch> w, double seconds) {
    co_await Wait::RealSeconds(seconds);
    // After an early result the sequence still wakes at its time and has nothing left to do.
    if (w->ended) co_return;
    Log::Warning("Rewarded advert \"{0}\" gave no result within {1} s; reported as failed", w->placement, seconds);
    // Runs before the failure is delivered, since Deliver clears onTimeout. If taking the advert
    // down reports a result itself, that one stands and the deliveries below change nothing.
    if (auto takeDown = std::move(w->onTimeout)) takeDown();
    Deliver(w, Report::Finish);
    Deliver(w, Report::Failure);
}

}  // namespace

// Call on the engine's main thread: the calling thread is remembered as the one where reports are
// delivered directly. A timeout of zero or less, such as -1, counts as 0 seconds.
RewardedAdCallbacks RewardedAdWatchdog::Guard(std::string placement, RewardedAdCallbacks callbacks,
                                              double timeoutSeconds, std::function<void()> onTimeout) {
    auto w = std::make_shared<Watch>();
    w->placement = std::move(placement);
    w->callbacks = std::move(callbacks);
    w->onTimeout = std::move(onTimeout);
    w->engine = Engine::TryCurrent();
    w->mainThread = std::this_thread::get_id();
    // Owned by no component: the time limit lives as long as the engine, never longer.
    if (w->engine) w->engine->Sequences().Start(nullptr, TimeLimit(w, timeoutSeconds > 0 ? timeoutSeconds : 0));
    return RewardedAdCallbacks{
        [w] { DeliverOnMainThread(w, Report::Start); },
        [w] { DeliverOnMainThread(w, Report::Finish); },
        [w] { DeliverOnMainThread(w, Report::Failure); },
        [w] { DeliverOnMainThread(w, Report::Success); },
    };
}

}  // namespace zv
