/*
 * Runs one advert at a time: ShowRewardedAd stores the callbacks and starts the countdown,
 * PreUpdate lowers it, and Finish or Close ends it through End. CancelRewardedAd instead drops the
 * callbacks without calling them. The engine is held by reference and must outlive the overlay.
 */
#include "platform/services/RewardedAdOverlay.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace zv {

// A negative duration becomes 0, so the reward can be collected at once.
RewardedAdOverlay::RewardedAdOverlay(Engine& engine, double advertSeconds)
    : engine(engine), advertSeconds(advertSeconds > 0 ? advertSeconds : 0) {
    engine.AddSystem(this);
}

RewardedAdOverlay::~RewardedAdOverlay() { engine.RemoveSystem(this); }

void RewardedAdOverlay::ShowRewardedAd(const std::string& newPlacement, RewardedAdCallbacks newCallbacks) {
    if (showing) {
        Log::Warning("Rewarded advert \"{0}\" refused: \"{1}\" is still showing", newPlacement, placement);
        // The refused caller gets neither onStart nor onFinish, and the running advert keeps its
        // own callbacks.
        if (newCallbacks.onFailure) newCallbacks.onFailure();
        return;
    }
    showing = true;
    placement = newPlacement;
    secondsRemaining = advertSeconds;
    callbacks = std::move(newCallbacks);
    Log::Info("Rewarded advert \"{0}\" showing", placement);
    if (callbacks.onStart) callbacks.onStart();
}

void RewardedAdOverlay::CancelRewardedAd() {
    showing = false;
    callbacks = {};
}

bool RewardedAdOverlay::Finish() {
    if (!CanFinish()) return false;
    End(true);
    return true;
}

void RewardedAdOverlay::Close() {
    if (showing) End(secondsRemaining <= 0);
}

void RewardedAdOverlay::End(bool success) {
    // Hidden before calling back, so a callback may show the next advert at once.
    RewardedAdCallbacks ended = std::move(callbacks);
    callbacks = {};
    showing = false;
    Log::Info("Rewarded advert \"{0}\" {1}", placement, success ? "watched" : "closed early");
    // The outcome is already held in a local, so an advert started from onFinish cannot replace
    // it.
    if (ended.onFinish) ended.onFinish();
    const std::function<void()>& outcome = success ? ended.onSuccess : ended.onFailure;
    if (outcome) outcome();
}

void RewardedAdOverlay::PreUpdate(float) {
    if (!showing || secondsRemaining <= 0) return;
    // Unscaled time is used in place of the parameter so that pausing the game does not stop the
    // countdown.
    secondsRemaining -= engine.UnscaledDeltaTime();
    if (secondsRemaining < 0) secondsRemaining = 0;
}

}  // namespace zv
