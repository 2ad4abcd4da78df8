#pragma once

#include "platform/services/AdService.h"

#include <functional>
#include <string>

namespace zv {

// Makes one rewarded advert safe to wait for: start and finish at most once, exactly one outcome
// (failure or success), every callback on the main thread, and a failure if no outcome arrives
// within the time limit (real time, so it runs while the game is paused for the advert).
class RewardedAdWatchdog {
public:
    static constexpr double DefaultTimeoutSeconds = 30;

    // The callbacks to hand to the advertising service in place of the caller's own. On timeout,
    // onTimeout runs first (to take the advert down), then finish if it had not come, then failure.
    static RewardedAdCallbacks Guard(std::string placement, RewardedAdCallbacks callbacks, double timeoutSeconds,
                                     std::function<void()> onTimeout);
};

}  // namespace zv
