#pragma once

#include <functional>
#include <string>

namespace zv {

// What the game hears back from one rewarded advert. Any of them may be empty.
struct RewardedAdCallbacks {
    std::function<void()> onStart;
    std::function<void()> onFinish;
    std::function<void()> onFailure;
    std::function<void()> onSuccess;
};

// Shows rewarded adverts. Callers go through TarvessaSDK, which guards every advert with a watchdog.
class AdService {
public:
    virtual ~AdService() = default;
    // An empty placement shows an advert without a placement name.
    virtual void ShowRewardedAd(const std::string& placement, RewardedAdCallbacks callbacks) = 0;
    // The watchdog gave up on the advert: take it off the screen without calling back.
    virtual void CancelRewardedAd() {}
};

}  // namespace zv
