#pragma once

#include "platform/services/RewardedAdWatchdog.h"

#include <cstdint>
#include <string>

namespace zv {

// The kit's build settings: which providers run and the defaults it registers for the
// advertising layer. The values here are the ones the game starts with before any fetch.
struct TarvessaSettings {
    bool remoteConfigEnabled = true;
    double intGraceTime = 0;
    int64_t intGraceLevel = 1;
    double cooldownBetweenInts = 10;
    double cooldownAfterRvs = 30;
    // The publisher's attribution token of the remote-test report.
    std::string remoteTestEventToken = "zv7rtq";
    // Real seconds an advert may take before it is reported as failed.
    double rewardedAdTimeoutSeconds = RewardedAdWatchdog::DefaultTimeoutSeconds;
};

}  // namespace zv
