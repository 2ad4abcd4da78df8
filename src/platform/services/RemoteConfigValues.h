#pragma once

#include <cstdint>

namespace zv {

class RemoteConfigService;

// The remote settings as the game reads them. The initial values apply until a fetch completes.
struct RemoteConfigValues {
    static inline bool configFetched = false;
    static inline double int_grace_time = 0;
    static inline int64_t int_grace_level = 1;
    static inline double cooldown_between_INTs = 10;
    static inline double cooldown_after_RVs = 30;
    static inline bool Show_int_if_fail = true;
    static inline bool INT_in_stage = true;
    static inline int no_connection_ad_wait = 12;
    static inline int startWith_x_revealGems = 1;
    static inline int offer_x_revealGems_per_RV = 1;

    // Reads every key into its field (int_grace_level is never below 1).
    static void Read(const RemoteConfigService& service);
    // Back to the initial values (a fresh start).
    static void Reset();
};

}  // namespace zv
