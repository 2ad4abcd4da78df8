#pragma once

#include "platform/services/AdService.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/AttributionEvent.h"
#include "platform/services/TarvessaSettings.h"

#include <functional>
#include <string>
#include <string_view>

namespace zv {

// The publisher kit as the game calls it. Each call goes to the service installed in Services.
class TarvessaSDK {
public:
    using Provider = AnalyticsService::Provider;
    using LevelEventType = AnalyticsService::LevelEventType;

    static void TrackCustomEvent(const std::string& eventName, Provider provider);
    static void TrackLevelEvents(LevelEventType eventType, int levelIndex);

    // The callbacks run on the main thread; exactly one of failure and success comes, failure at
    // the latest when the advert has given no result within the settings' time limit.
    static void ShowRewardedAd(const std::string& placement, RewardedAdCallbacks callbacks);

    // An event without a token cannot be attributed and is refused with a warning.
    static void TrackAttributionEvent(const AttributionEvent& event);

    // The remote-configuration start-up (once per game start): fills RemoteConfigValues when the
    // fetch completes.
    static void StartRemoteConfig();
    // One-shot, run once the fetched values have been read into RemoteConfigValues.
    static void SetOnRemoteConfigValuesReceived(std::function<void()> handler);
    // The current remote value of a key in its string form.
    static std::string GetRemoteConfigString(std::string_view key);

    static const TarvessaSettings& Settings();
    static void SetSettings(const TarvessaSettings& settings);
    // A fresh start: default settings, no remote start-up under way, initial remote values.
    static void Reset();
};

}  // namespace zv
