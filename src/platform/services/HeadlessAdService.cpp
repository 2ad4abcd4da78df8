/*
 * Keeps the latest advert request and runs its callbacks on demand. One pending flag gates them
 * all: a request sets it, and success, failure or cancelling clears it. Start and Finish leave it
 * set.
 */
#include "platform/services/HeadlessAdService.h"

namespace zv {

void HeadlessAdService::ShowRewardedAd(const std::string& placement, RewardedAdCallbacks callbacks) {
    placements.push_back(placement);
    latest = std::move(callbacks);
    pending = true;
}

void HeadlessAdService::CancelRewardedAd() {
    ++cancelCount;
    pending = false;
}

void HeadlessAdService::Call(const std::function<void()>& callback) const {
    if (pending && callback) callback();
}

void HeadlessAdService::Start() { Call(latest.onStart); }
void HeadlessAdService::Finish() { Call(latest.onFinish); }

void HeadlessAdService::Succeed() {
    Call(latest.onSuccess);
    pending = false;
}

void HeadlessAdService::Fail() {
    Call(latest.onFailure);
    pending = false;
}

}  // namespace zv
