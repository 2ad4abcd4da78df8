#pragma once

#include "platform/services/AdService.h"

#include <string>
#include <vector>

namespace zv {

// Records every advert request and leaves the outcome to the test, which plays the advert's part.
class HeadlessAdService final : public AdService {
public:
    void ShowRewardedAd(const std::string& placement, RewardedAdCallbacks callbacks) override;
    void CancelRewardedAd() override;

    const std::vector<std::string>& Placements() const { return placements; }
    int CancelCount() const { return cancelCount; }
    bool HasPending() const { return pending; }
    // The callbacks of the latest request, for playing an advert that ignores its cancellation.
    const RewardedAdCallbacks& Latest() const { return latest; }

    // The advert's side of the latest request; nothing happens once it was cancelled.
    void Start();
    void Finish();
    void Succeed();
    void Fail();

private:
    void Call(const std::function<void()>& callback) const;

    std::vector<std::string> placements;
    RewardedAdCallbacks latest;
    bool pending = false;
    int cancelCount = 0;
};

}  // namespace zv
