/*
 * Runs the remote configuration start-up as a chain of callbacks. Start launches the dependency
 * check, each completion advances the state and starts the next step, and ValuesFetched ends the
 * chain by filling the game's values and telling the game. The steps hold the manager weakly and
 * the service by reference, so a destroyed manager stops the chain at its next step.
 */
#include "platform/services/RemoteConfigManager.h"

#include "platform/engine/Log.h"
#include "platform/services/RemoteConfigKeys.h"
#include "platform/services/RemoteConfigValues.h"

namespace zv {

RemoteConfigService::Defaults RemoteConfigManager::Defaults(const TarvessaSettings& settings) {
    using K = RemoteConfigKeys;
    // The type given here is the one later reads are checked against, hence the explicit int64_t
    // and std::string; under older variant rules a bare "value" could even become a bool.
    return {
        {K::IntGraceTime, settings.intGraceTime},
        {K::IntGraceLevel, settings.intGraceLevel},
        {K::CooldownBetweenInts, settings.cooldownBetweenInts},
        {K::CooldownAfterRvs, settings.cooldownAfterRvs},
        {K::ShowIntIfFail, false},
        {K::IntInStage, false},
        {K::TestName, std::string("value")},
        {K::TestId, std::string("value")},
        {K::TestParameter, std::string("grace")},
        {K::IsBaseline, true},
        {K::TestValue, int64_t{12}},
        {K::NoConnectionAdWait, int64_t{12}},
        {K::StartWithRevealGems, int64_t{1}},
        {K::OfferRevealGemsPerRv, int64_t{1}},
    };
}

void RemoteConfigManager::Start(RemoteConfigService& service, const TarvessaSettings& settings) {
    // Disabled and Failed are final as well: only an Idle manager can start.
    if (state != State::Idle) return;
    if (!settings.remoteConfigEnabled) {
        state = State::Disabled;
        return;
    }
    state = State::CheckingDependencies;
    // This is empty unless a shared_ptr owns the manager; each lock would then fail and the chain
    // would stop after the dependency check.
    std::weak_ptr<RemoteConfigManager> self = weak_from_this();
    auto defaults = Defaults(settings);
    service.CheckDependencies(
        [self, &service, defaults = std::move(defaults)](RemoteConfigService::DependencyStatus status) mutable {
            auto manager = self.lock();
            if (!manager) return;
            // A failed check ends the chain: no defaults are registered, no values are read and
            // the game's callback does not run.
            if (status != RemoteConfigService::DependencyStatus::Available) {
                manager->state = State::Failed;
                Log::Error("Could not resolve all remote configuration dependencies: {0}",
                           RemoteConfigService::Name(status));
                return;
            }
            manager->state = State::RegisteringDefaults;
            service.SetDefaults(std::move(defaults), [self, &service] {
                auto manager = self.lock();
                if (!manager) return;
                manager->state = State::Fetching;
                // Whatever the fetch's result, the values are read: a failed fetch reads the defaults.
                service.FetchAndActivate([self, &service](bool activated) {
                    auto manager = self.lock();
                    if (!manager) return;
                    if (!activated) Log::Info("Remote settings were not fetched; every setting keeps its default");
                    manager->ValuesFetched(service);
                });
            });
        });
}

void RemoteConfigManager::ValuesFetched(const RemoteConfigService& service) {
    state = State::Done;
    // Set after a failed fetch too, so it means that the values are settled, not that they came
    // from the provider.
    RemoteConfigValues::configFetched = true;
    RemoteConfigValues::Read(service);
    // The callback is taken out and the member cleared before the call, so a handler that installs
    // a new callback does not lose it afterwards. The explicit nullptr is needed because a
    // moved-from std::function has an unspecified state.
    if (auto received = std::move(OnRemoteConfigValuesReceived)) {
        OnRemoteConfigValuesReceived = nullptr;
        received();
    }
}

}  // namespace zv
