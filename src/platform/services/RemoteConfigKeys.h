/*
 * Spells each remote key once, so that registering a default and reading a value use the same
 * text.
 */
#pragma once

namespace zv {

// The remote-configuration keys the game registers and reads.
struct RemoteConfigKeys {
    static constexpr const char* IntGraceTime = "int_grace_time";
    static constexpr const char* IntGraceLevel = "int_grace_level";
    // Keys are compared exactly, so the mixed case matters: "cooldown_between_ints" would find
    // neither a fetched value nor a default.
    static constexpr const char* CooldownBetweenInts = "cooldown_between_INTs";
    static constexpr const char* CooldownAfterRvs = "cooldown_after_RVs";
    static constexpr const char* ShowIntIfFail = "Show_int_if_fail";
    static constexpr const char* IntInStage = "INT_in_stage";
    // The five keys from here to TestValue get defaults at registration but have no field in
    // RemoteConfigValues.
    static constexpr const char* TestName = "test_name";
    static constexpr const char* TestId = "test_id";
    static constexpr const char* TestParameter = "test_parameter";
    static constexpr const char* IsBaseline = "is_baseline";
    static constexpr const char* TestValue = "test_value";
    static constexpr const char* NoConnectionAdWait = "no_connection_ad_wait";
    static constexpr const char* StartWithRevealGems = "startWith_x_revealGems";
    static constexpr const char* OfferRevealGemsPerRv = "offer_x_revealGems_per_RV";
};

}  // namespace zv
