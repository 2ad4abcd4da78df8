/*
 * Checks how remote settings travel from registered defaults through a fetch to typed reads, and
 * on to the static RemoteConfigValues. A read prefers a fetched value of a usable type and
 * otherwise gives the default. The headless provider returns a scripted result, while the desktop
 * one reads a JSON file on a worker thread and answers during a later frame. The start-up tests
 * drive the whole chain through TarvessaSDK: dependency check, defaults, fetch, filled values,
 * then the handler.
 */
#include "ServicesFixture.h"

#include "platform/services/DesktopRemoteConfigService.h"
#include "platform/services/HeadlessRemoteConfigService.h"
#include "platform/services/RemoteConfigKeys.h"
#include "platform/services/RemoteConfigManager.h"
#include "platform/services/RemoteConfigValues.h"

#include <gmock/gmock.h>

#include <thread>

using namespace zv;
using namespace zv::test;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Values = RemoteConfigService::Values;

class RemoteConfig : public ServicesFixture {
protected:
    // Installs a new provider and registers one default for each value type. The defaults can be
    // read at once, without a step. Calling it again in a loop starts from a provider that holds
    // nothing from the case before.
    template <typename Service>
    Service& WithDefaults() {
        auto& service = Services::Install<Service>();
        service.SetDefaults({{"flag", true}, {"count", int64_t{12}}, {"ratio", 0.5}, {"name", std::string("grace")}},
                            {});
        return service;
    }
};

TEST_F(RemoteConfig, TypedReadsGiveTheDefaultsBeforeAnyFetch) {
    auto& service = WithDefaults<HeadlessRemoteConfigService>();
    EXPECT_TRUE(service.GetBool("flag"));
    EXPECT_EQ(service.GetInt("count"), 12);
    EXPECT_EQ(service.GetDouble("ratio"), 0.5);
    // A whole number widens to a double without a warning. The reverse is refused: a fetched 7.5
    // is not accepted as a whole number in the next test.
    EXPECT_EQ(service.GetDouble("count"), 12.0);
    EXPECT_EQ(service.GetString("name"), "grace");
    // The game reads some bool and number keys as strings.
    EXPECT_EQ(service.GetString("flag"), "true");
    EXPECT_EQ(service.GetString("count"), "12");
    // Counted before the unknown key is read, because that read is meant to warn.
    EXPECT_EQ(log.Count(Log::Level::Warning), 0);

    // There is no default to fall back on, so the read gives zero and the warning names the key.
    EXPECT_EQ(service.GetInt("unknown"), 0);
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "Remote setting unknown has no default"));
}

TEST_F(RemoteConfig, FetchedValueOfTheWrongTypeFallsBackToTheDefaultWithAWarning) {
    struct Case {
        const char* key;
        RemoteConfigService::Value fetched;
        // Performs the typed read and compares it with the expected fallback. For name, neither
        // the fetched 3 nor the default text is a bool, so the read gives false.
        std::function<bool(const RemoteConfigService&)> readsDefault;
        const char* warning;
    };
    // A mismatched value is not converted: 7.5 for count gives the default 12, not 7. For flag the
    // default is already true, so only the warning shows that the fetched 1 was rejected.
    const Case cases[] = {
        {"count", std::string("five"), [](auto& s) { return s.GetInt("count") == 12; },
         "Remote setting count is a string, not a whole number; using the default 12"},
        {"count", 7.5, [](auto& s) { return s.GetInt("count") == 12; }, "count is a number, not a whole number"},
        {"flag", int64_t{1}, [](auto& s) { return s.GetBool("flag"); }, "flag is a whole number, not a bool"},
        {"ratio", std::string("half"), [](auto& s) { return s.GetDouble("ratio") == 0.5; }, "ratio is a string"},
        {"name", int64_t{3}, [](auto& s) { return s.GetBool("name") == false; }, "name is a whole number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.warning);
        log.Clear();
        auto& service = WithDefaults<HeadlessRemoteConfigService>();
        service.SetFetchResult(Values{{c.key, c.fetched}});
        service.FetchAndActivate({});
        Step();
        // The read comes before the log check, so that a warning raised by the read itself is
        // seen.
        EXPECT_TRUE(c.readsDefault(service));
        EXPECT_TRUE(log.Contains(Log::Level::Warning, c.warning));
    }
}

TEST_F(RemoteConfig, FetchedValuesWinAndMissingOnesAreNamed) {
    auto& service = WithDefaults<HeadlessRemoteConfigService>();
    // flag and name are left out to exercise missing settings, and ratio arrives as the whole
    // number 2, which must widen to 2.0.
    service.SetFetchResult(Values{{"count", int64_t{20}}, {"ratio", int64_t{2}}});
    service.FetchAndActivate({});
    Step();
    EXPECT_EQ(service.GetInt("count"), 20);
    EXPECT_EQ(service.GetDouble("ratio"), 2.0);
    // Two settings are missing by now, yet nothing has been warned about: the warning for name
    // appears only once name is read.
    EXPECT_EQ(log.Count(Log::Level::Warning), 0);
    EXPECT_EQ(service.GetString("name"), "grace");
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "Remote setting name was not fetched; using the default grace"));
}

TEST_F(RemoteConfig, DesktopReadsTheSettingsFileOnAWorkerAndAnswersOnTheMainThread) {
    // The hand-written comment must not stop the file from parsing, and the nested object must
    // cost only its own entry, not the other four.
    WriteDataFile("remote_settings.json", R"({
        // testers write these by hand
        "count": 30, "ratio": 0.25, "flag": false, "name": "fresh", "nested": {"a": 1}
    })");
    auto& service = WithDefaults<DesktopRemoteConfigService>();
    std::thread::id answeredOn;
    bool activated = false;
    bool answered = false;
    service.FetchAndActivate([&](bool ok) {
        answered = true;
        activated = ok;
        answeredOn = std::this_thread::get_id();
    });
    EXPECT_FALSE(answered) << "never in the call itself";
    // The worker finishes at a moment no frame count can predict, so the wait is for the answer
    // itself and not for a fixed number of steps.
    ASSERT_TRUE(StepUntilReal([&] { return answered; }));
    EXPECT_EQ(answeredOn, std::this_thread::get_id());
    EXPECT_TRUE(activated);
    EXPECT_EQ(service.GetInt("count"), 30);
    EXPECT_EQ(service.GetDouble("ratio"), 0.25);
    EXPECT_FALSE(service.GetBool("flag"));
    EXPECT_EQ(service.GetString("name"), "fresh");
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "Remote setting nested in " + DataFile("remote_settings.json") +
                                                      " is object, not a bool, number or string; ignored"));
}

// The overrides are the user's settings: looked for in the settings folder, never among the saved data.
TEST_F(RemoteConfig, DesktopReadsTheOverridesFromTheUsersSettingsFolder) {
    // A decoy: count would read 99 if the data folder were used, and the default 12 if neither
    // file were found.
    WriteDataFile("remote_settings.json", R"({"count": 99})");
    std::filesystem::create_directories(DataFile("settings"));
    // The temporary stream closes at the end of this statement, so the file is complete on disk
    // before the fetch begins.
    std::ofstream(DataFile("settings/remote_settings.json")) << R"({"count": 30})";
    // Set before the service is installed, so the result holds whether the service works out its
    // path then or later.
    Application::SetConfigPath(DataFile("settings"));
    auto& service = WithDefaults<DesktopRemoteConfigService>();
    EXPECT_EQ(service.Path(), DataFile("settings/remote_settings.json"));
    bool answered = false;
    service.FetchAndActivate([&](bool) { answered = true; });
    ASSERT_TRUE(StepUntilReal([&] { return answered; }));
    EXPECT_EQ(service.GetInt("count"), 30);
}

TEST_F(RemoteConfig, DesktopWithoutAFileKeepsTheDefaultsQuietly) {
    auto& service = WithDefaults<DesktopRemoteConfigService>();
    bool answered = false;
    // Starts as true so that only a callback carrying false can satisfy the check below.
    bool activated = true;
    service.FetchAndActivate([&](bool ok) { answered = true, activated = ok; });
    ASSERT_TRUE(StepUntilReal([&] { return answered; }));
    EXPECT_FALSE(activated);
    EXPECT_EQ(service.GetInt("count"), 12);
    // Having no file is an ordinary state on the desktop: the fetch reports false, but nothing is
    // warned about.
    EXPECT_EQ(log.Count(Log::Level::Warning), 0);
}

TEST_F(RemoteConfig, DesktopMalformedFileKeepsTheDefaultsAndNamesTheFileAndProblem) {
    struct Case {
        const char* text;
        const char* problem;
    };
    // The rows cover text that breaks off, valid JSON of the wrong shape, a byte that is not valid
    // UTF-8, and a number beyond the range of a double, which ends near 1.8e308.
    for (const Case c :
         {Case{"{\"count\": 30,", "is malformed"}, Case{"[1, 2]", "must hold an object of settings, not array"},
          Case{"{\"name\": \"\xff\"}", "is malformed"}, Case{"", "is malformed"},
          Case{"{\"count\": 1e309}", "number overflow parsing '1e309'"}}) {
        SCOPED_TRACE(c.text);
        log.Clear();
        WriteDataFile("remote_settings.json", c.text);
        auto& service = WithDefaults<DesktopRemoteConfigService>();
        bool answered = false;
        service.FetchAndActivate([&](bool) { answered = true; });
        ASSERT_TRUE(StepUntilReal([&] { return answered; }));
        // In the first row the 30 stands before the text breaks off, yet count stays 12: a file
        // that fails to parse contributes nothing.
        EXPECT_EQ(service.GetInt("count"), 12);
        EXPECT_EQ(service.GetString("name"), "grace");
        // An assertion that stops the test, so back() below is not called on an empty log.
        ASSERT_EQ(log.Count(Log::Level::Warning), 1);
        EXPECT_THAT(log.Entries().back().message, HasSubstr(DataFile("remote_settings.json")));
        EXPECT_THAT(log.Entries().back().message, HasSubstr(c.problem));
    }
}

// Runs the start-up sequence against a scripted provider. The provider is installed while the
// fixture is constructed, so a test sets its fetch result or dependency status first and calls
// Start afterwards.
class RemoteConfigStartUp : public RemoteConfig {
protected:
    HeadlessRemoteConfigService& provider = Services::Install<HeadlessRemoteConfigService>();
    int received = 0;

    // The handler is set before the start so that it is in place however early the values arrive.
    // The five frames leave room for the dependency check, the defaults and the fetch, which do
    // not all finish inside the call.
    void Start() {
        TarvessaSDK::SetOnRemoteConfigValuesReceived([this] { ++received; });
        TarvessaSDK::StartRemoteConfig();
        Step(5);
    }
};

TEST_F(RemoteConfigStartUp, RegistersTheDefaultsFetchesAndFillsTheValues) {
    provider.SetFetchResult(Values{{RemoteConfigKeys::IntGraceLevel, int64_t{0}},
                                   {RemoteConfigKeys::StartWithRevealGems, int64_t{3}},
                                   {RemoteConfigKeys::CooldownAfterRvs, 20.5},
                                   {RemoteConfigKeys::IntInStage, true},
                                   {RemoteConfigKeys::TestId, std::string("exp-4")}});
    Start();
    // The order is part of the contract: dependencies are checked before anything else, and the
    // defaults are registered before the fetch.
    EXPECT_THAT(provider.Calls(), ElementsAre("CheckDependencies", "SetDefaults", "FetchAndActivate"));
    std::vector<std::string> keys;
    for (const auto& [key, value] : provider.RegisteredDefaults()) keys.push_back(key);
    // ElementsAre makes the list exact, so adding, dropping or reordering a registered default has
    // to be matched here.
    EXPECT_THAT(keys, ElementsAre("int_grace_time", "int_grace_level", "cooldown_between_INTs", "cooldown_after_RVs",
                                  "Show_int_if_fail", "INT_in_stage", "test_name", "test_id", "test_parameter",
                                  "is_baseline", "test_value", "no_connection_ad_wait", "startWith_x_revealGems",
                                  "offer_x_revealGems_per_RV"));

    EXPECT_TRUE(RemoteConfigValues::configFetched);
    EXPECT_EQ(RemoteConfigValues::int_grace_level, 1) << "never below 1";
    EXPECT_EQ(RemoteConfigValues::startWith_x_revealGems, 3);
    EXPECT_EQ(RemoteConfigValues::cooldown_after_RVs, 20.5);
    EXPECT_TRUE(RemoteConfigValues::INT_in_stage);
    EXPECT_FALSE(RemoteConfigValues::Show_int_if_fail) << "the registered default, not the initial value";
    // Neither this setting nor the next was in the fetch result, so both come from the defaults.
    EXPECT_EQ(RemoteConfigValues::cooldown_between_INTs, 10);
    EXPECT_EQ(RemoteConfigValues::no_connection_ad_wait, 12);
    EXPECT_EQ(TarvessaSDK::GetRemoteConfigString(RemoteConfigKeys::TestId), "exp-4");
    EXPECT_EQ(received, 1);

    // One-shot: a second run of the start-up does nothing, and the handler is gone.
    TarvessaSDK::StartRemoteConfig();
    Step(5);
    // Three calls came from the first run and none from the second.
    EXPECT_EQ(provider.Calls().size(), 3u);
    EXPECT_EQ(received, 1);
}

TEST_F(RemoteConfigStartUp, FailedFetchStillReadsTheRegisteredDefaults) {
    // An empty optional makes the fetch itself fail, which differs from a successful fetch that
    // returns no settings.
    provider.SetFetchResult(std::nullopt);
    Start();
    // configFetched says that the values have been filled in, not that the fetch succeeded: it is
    // true here as well, and the handler still runs.
    EXPECT_TRUE(RemoteConfigValues::configFetched);
    EXPECT_FALSE(RemoteConfigValues::Show_int_if_fail);
    EXPECT_EQ(TarvessaSDK::GetRemoteConfigString(RemoteConfigKeys::IsBaseline), "true");
    EXPECT_EQ(TarvessaSDK::GetRemoteConfigString(RemoteConfigKeys::TestValue), "12");
    EXPECT_EQ(TarvessaSDK::GetRemoteConfigString(RemoteConfigKeys::TestParameter), "grace");
    EXPECT_EQ(received, 1);
    EXPECT_EQ(log.Count(Log::Level::Warning), 0);
    int said = 0;
    // The comparison yields a bool, so each matching entry adds 1. The total tells one report for
    // the whole fetch from one per setting.
    for (const auto& e : log.Entries()) said += e.message.find("were not fetched") != std::string::npos;
    EXPECT_EQ(said, 1) << "a failed fetch is reported once";
}

TEST_F(RemoteConfigStartUp, DependencyFailureLogsAnErrorAndKeepsTheInitialValues) {
    provider.SetDependencyStatus(RemoteConfigService::DependencyStatus::Unavailable);
    Start();
    EXPECT_TRUE(
        log.Contains(Log::Level::Error, "Could not resolve all remote configuration dependencies: Unavailable"));
    // The chain stops at its first stage, so no defaults are registered. Show_int_if_fail
    // therefore keeps its initial true, where the registered default would have made it false.
    EXPECT_THAT(provider.Calls(), ElementsAre("CheckDependencies"));
    EXPECT_FALSE(RemoteConfigValues::configFetched);
    EXPECT_TRUE(RemoteConfigValues::Show_int_if_fail);
    EXPECT_EQ(received, 0);
}

TEST_F(RemoteConfigStartUp, DisabledProviderIsNeverAsked) {
    TarvessaSettings settings;
    settings.remoteConfigEnabled = false;
    TarvessaSDK::SetSettings(settings);
    Start();
    // The provider is installed and ready, but the disabled setting stops the start-up before even
    // the dependency check.
    EXPECT_TRUE(provider.Calls().empty());
    EXPECT_FALSE(RemoteConfigValues::configFetched);
}

TEST_F(RemoteConfigStartUp, ServicesTornDownMidFetchAnswerNobody) {
    WriteDataFile("remote_settings.json", R"({"startWith_x_revealGems": 5})");
    // Replaces the headless provider, so the provider member no longer refers to the service in
    // use.
    Services::Install<DesktopRemoteConfigService>();
    TarvessaSDK::SetOnRemoteConfigValuesReceived([this] { ++received; });
    TarvessaSDK::StartRemoteConfig();
    Step(2);  // dependencies, then defaults: the worker is now reading
    // Tears everything down while the worker's answer may still be on its way. The steps that
    // follow give a late answer the chance to arrive, and it must reach neither the handler nor
    // the static values.
    Services::Reset();
    TarvessaSDK::Reset();
    Step(5);
    EXPECT_EQ(received, 0);
    EXPECT_FALSE(RemoteConfigValues::configFetched);
}
