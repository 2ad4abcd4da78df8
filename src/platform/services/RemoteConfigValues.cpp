/*
 * Copies the service's typed settings into static fields, so that game code reads plain variables
 * instead of looking up keys. Read does not touch configFetched; RemoteConfigManager sets it just
 * before calling Read.
 */
#include "platform/services/RemoteConfigValues.h"

#include "platform/services/RemoteConfigKeys.h"
#include "platform/services/RemoteConfigService.h"

#include <algorithm>
#include <limits>

namespace zv {
namespace {

// Clamps because a plain cast would wrap: with a 32-bit int, 3000000000 becomes 2147483647 instead
// of a negative number.
int ToInt(int64_t value) {
    return static_cast<int>(
        std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

void RemoteConfigValues::Read(const RemoteConfigService& service) {
    int_grace_time = service.GetDouble(RemoteConfigKeys::IntGraceTime);
    int_grace_level = std::max<int64_t>(1, service.GetInt(RemoteConfigKeys::IntGraceLevel));
    cooldown_between_INTs = service.GetDouble(RemoteConfigKeys::CooldownBetweenInts);
    cooldown_after_RVs = service.GetDouble(RemoteConfigKeys::CooldownAfterRvs);
    Show_int_if_fail = service.GetBool(RemoteConfigKeys::ShowIntIfFail);
    INT_in_stage = service.GetBool(RemoteConfigKeys::IntInStage);
    no_connection_ad_wait = ToInt(service.GetInt(RemoteConfigKeys::NoConnectionAdWait));
    startWith_x_revealGems = ToInt(service.GetInt(RemoteConfigKeys::StartWithRevealGems));
    offer_x_revealGems_per_RV = ToInt(service.GetInt(RemoteConfigKeys::OfferRevealGemsPerRv));
}

// These repeat the initial values in the header, so change both together. They differ from the
// registered defaults: Show_int_if_fail is true here but false after a Read that finds only
// defaults.
void RemoteConfigValues::Reset() {
    configFetched = false;
    int_grace_time = 0;
    int_grace_level = 1;
    cooldown_between_INTs = 10;
    cooldown_after_RVs = 30;
    Show_int_if_fail = true;
    INT_in_stage = true;
    no_connection_ad_wait = 12;
    startWith_x_revealGems = 1;
    offer_x_revealGems_per_RV = 1;
}

}  // namespace zv
