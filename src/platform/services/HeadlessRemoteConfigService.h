#pragma once

#include "platform/services/RemoteConfigService.h"

#include <optional>
#include <string>
#include <vector>

namespace zv {

// Records every call and answers in the next frame with what the test set up: the dependency
// status, and the values a fetch activates (none: the fetch fails).
class HeadlessRemoteConfigService final : public RemoteConfigService {
public:
    void CheckDependencies(std::function<void(DependencyStatus)> done) override;
    void SetDefaults(Defaults defaults, std::function<void()> done) override;
    void FetchAndActivate(std::function<void(bool activated)> done) override;

    void SetDependencyStatus(DependencyStatus status) { dependencyStatus = status; }
    void SetFetchResult(std::optional<Values> values) { fetchResult = std::move(values); }

    // "CheckDependencies", "SetDefaults" and "FetchAndActivate", in the order they came.
    const std::vector<std::string>& Calls() const { return calls; }

private:
    DependencyStatus dependencyStatus = DependencyStatus::Available;
    std::optional<Values> fetchResult;
    std::vector<std::string> calls;
};

}  // namespace zv
