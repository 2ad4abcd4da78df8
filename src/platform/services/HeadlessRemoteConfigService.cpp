/*
 * Records each call at once, then answers through the base class's main-thread queue from preset
 * results.
 */
#include "platform/services/HeadlessRemoteConfigService.h"

namespace zv {

void HeadlessRemoteConfigService::CheckDependencies(std::function<void(DependencyStatus)> done) {
    calls.emplace_back("CheckDependencies");
    // The status is copied here, so changing it later does not alter an answer already queued.
    PostToMainThread([status = dependencyStatus, done = std::move(done)] {
        if (done) done(status);
    });
}

void HeadlessRemoteConfigService::SetDefaults(Defaults defaults, std::function<void()> done) {
    calls.emplace_back("SetDefaults");
    RemoteConfigService::SetDefaults(std::move(defaults), std::move(done));
}

void HeadlessRemoteConfigService::FetchAndActivate(std::function<void(bool activated)> done) {
    calls.emplace_back("FetchAndActivate");
    // Capturing this works because the queued task is skipped once the service is gone.
    PostToMainThread([this, result = fetchResult, done = std::move(done)] {
        if (result) Activate(*result);
        if (done) done(result.has_value());
    });
}

}  // namespace zv
