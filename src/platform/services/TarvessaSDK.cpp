/*
 * Forwards the game's calls to the service installed at the moment of the call, with two
 * additions: rewarded adverts get a time limit, and attribution events without a token are
 * dropped. Settings and the remote-configuration manager share one Kit, so SetSettings has to come
 * before the calls that should use the new values.
 */
#include "platform/services/TarvessaSDK.h"

#include "platform/engine/Log.h"
#include "platform/services/RemoteConfigManager.h"
#include "platform/services/RemoteConfigValues.h"
#include "platform/services/RewardedAdWatchdog.h"
#include "platform/services/Services.h"

#include <memory>

namespace zv {
namespace {

struct Kit {
    TarvessaSettings settings;
    std::shared_ptr<RemoteConfigManager> remoteConfig = std::make_shared<RemoteConfigManager>();
};

Kit& State() {
    static Kit kit;
    return kit;
}

}  // namespace

void TarvessaSDK::TrackCustomEvent(const std::string& eventName, Provider provider) {
    Services::Analytics().TrackCustomEvent(eventName, provider);
}

void TarvessaSDK::TrackLevelEvents(LevelEventType eventType, int levelIndex) {
    Services::Analytics().TrackLevelEvents(eventType, levelIndex);
}

void TarvessaSDK::ShowRewardedAd(const std::string& placement, RewardedAdCallbacks callbacks) {
    // The cancel function captures nothing and looks the advert service up when it runs, so it
    // reaches the one installed then.
    RewardedAdCallbacks guarded =
        RewardedAdWatchdog::Guard(placement, std::move(callbacks), State().settings.rewardedAdTimeoutSeconds,
                                  [] { Services::Ads().CancelRewardedAd(); });
    Services::Ads().ShowRewardedAd(placement, std::move(guarded));
}

void TarvessaSDK::TrackAttributionEvent(const AttributionEvent& event) {
    if (event.token.empty()) {
        Log::Warning("Attribution event without a token refused");
        return;
    }
    Services::Attribution().TrackEvent(event);
}

void TarvessaSDK::StartRemoteConfig() { State().remoteConfig->Start(Services::RemoteConfig(), State().settings); }

void TarvessaSDK::SetOnRemoteConfigValuesReceived(std::function<void()> handler) {
    // The handler belongs to the current manager; after Reset it must be set again on the new one.
    State().remoteConfig->OnRemoteConfigValuesReceived = std::move(handler);
}

std::string TarvessaSDK::GetRemoteConfigString(std::string_view key) { return Services::RemoteConfig().GetString(key); }

const TarvessaSettings& TarvessaSDK::Settings() { return State().settings; }

void TarvessaSDK::SetSettings(const TarvessaSettings& settings) { State().settings = settings; }

// The remote values live outside Kit and need their own reset. Installed services stay in place.
void TarvessaSDK::Reset() {
    State() = Kit{};
    RemoteConfigValues::Reset();
}

}  // namespace zv
