#pragma once

#include "platform/services/RemoteConfigService.h"
#include "platform/services/TarvessaSettings.h"

#include <functional>
#include <memory>

namespace zv {

// The kit's remote-configuration start-up: check the provider's dependencies, register the
// defaults, fetch and activate, then fill RemoteConfigValues on the main thread and tell the game.
class RemoteConfigManager : public std::enable_shared_from_this<RemoteConfigManager> {
public:
    enum class State { Idle, Disabled, CheckingDependencies, RegisteringDefaults, Fetching, Done, Failed };

    // The keys and defaults registered, in this order.
    static RemoteConfigService::Defaults Defaults(const TarvessaSettings& settings);

    // Runs once per game start; later calls are ignored. Create the manager with make_shared.
    void Start(RemoteConfigService& service, const TarvessaSettings& settings);
    State GetState() const { return state; }

    // One-shot: called once the values are read, then cleared.
    std::function<void()> OnRemoteConfigValuesReceived;

private:
    void ValuesFetched(const RemoteConfigService& service);

    State state = State::Idle;
};

}  // namespace zv
