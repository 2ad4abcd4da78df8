#pragma once

#include "platform/engine/EngineSystem.h"
#include "platform/services/AdService.h"

#include <string>

namespace zv {

class Engine;

// The desktop advert: an in-game overlay the interface draws from this state. It counts down in
// real time (the game is paused while it shows); the player collects the reward once the countdown
// is over, or closes it early and gets nothing. Main thread only.
class RewardedAdOverlay final : public AdService, public EngineSystem {
public:
    static constexpr double DefaultAdvertSeconds = 5;

    explicit RewardedAdOverlay(Engine& engine, double advertSeconds = DefaultAdvertSeconds);
    ~RewardedAdOverlay() override;
    RewardedAdOverlay(const RewardedAdOverlay&) = delete;
    RewardedAdOverlay& operator=(const RewardedAdOverlay&) = delete;

    void ShowRewardedAd(const std::string& placement, RewardedAdCallbacks callbacks) override;
    void CancelRewardedAd() override;

    bool IsShowing() const { return showing; }
    const std::string& Placement() const { return placement; }
    double SecondsRemaining() const { return secondsRemaining; }
    // The advert has been watched to the end: the reward can be collected.
    bool CanFinish() const { return showing && secondsRemaining <= 0; }

    // Collect the reward; refused (false) before the end of the countdown.
    bool Finish();
    // Close the overlay: a success when watched to the end, else a failure.
    void Close();

    void PreUpdate(float deltaTime) override;

private:
    void End(bool success);

    Engine& engine;
    double advertSeconds;
    bool showing = false;
    std::string placement;
    double secondsRemaining = 0;
    RewardedAdCallbacks callbacks;
};

}  // namespace zv
