/*
 * Sends analytics and attribution events through the TarvessaSDK facade and checks where they
 * arrive: in memory with the headless services, or as one JSON object per line with the desktop
 * ones. The clock is fixed in the fixture, so the time stamps in the files can be compared
 * exactly. A service is installed before events are tracked, and a later Install puts another in
 * its place for the events that follow.
 */
#include "ServicesFixture.h"

#include "platform/services/DesktopAnalyticsService.h"
#include "platform/services/DesktopAttributionService.h"
#include "platform/services/HeadlessAnalyticsService.h"
#include "platform/services/HeadlessAttributionService.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

using namespace zv;
using namespace zv::test;
using ::testing::ElementsAre;
using Json = nlohmann::json;
using Provider = TarvessaSDK::Provider;
using LevelEventType = TarvessaSDK::LevelEventType;

class Analytics : public ServicesFixture {
protected:
    Analytics() {
        // 2024-05-02 10:00:00.250 UTC
        Application::SetClock(
            [] { return std::chrono::system_clock::time_point(std::chrono::milliseconds(1714644000250)); });
    }

    // Every line of a data file, each parsed as JSON (a line that is not fails the test).
    std::vector<Json> Lines(const std::string& name) {
        // A record broken by a raw newline becomes lines that do not parse, so splitting by line
        // also tests the escaping. A bad line is left out and reading goes on; a missing file
        // gives an empty list.
        std::vector<Json> lines;
        std::istringstream in(ReadDataFile(name));
        for (std::string line; std::getline(in, line);) {
            try {
                lines.push_back(Json::parse(line));
            } catch (const Json::exception& e) {
                ADD_FAILURE() << "not JSON: " << line << " (" << e.what() << ")";
            }
        }
        return lines;
    }
};

TEST_F(Analytics, FacadeForwardsToTheInstalledService) {
    auto& analytics = Services::Install<HeadlessAnalyticsService>();
    TarvessaSDK::TrackCustomEvent("Tutorial_1_Stage_2_Completed", Provider::AppAnalytics);
    TarvessaSDK::TrackCustomEvent("Tutorial_1_Stage_2_Completed", Provider::ProductAnalytics);
    TarvessaSDK::TrackLevelEvents(LevelEventType::Start, 3);
    TarvessaSDK::TrackLevelEvents(LevelEventType::Fail, 3);
    TarvessaSDK::TrackLevelEvents(LevelEventType::Complete, 4);
    using Custom = HeadlessAnalyticsService::CustomEvent;
    using Level = HeadlessAnalyticsService::LevelEvent;
    // One name sent to two providers makes two records, in the order sent.
    EXPECT_THAT(analytics.CustomEvents(),
                ElementsAre(Custom{"Tutorial_1_Stage_2_Completed", Provider::AppAnalytics},
                            Custom{"Tutorial_1_Stage_2_Completed", Provider::ProductAnalytics}));
    EXPECT_THAT(analytics.LevelEvents(), ElementsAre(Level{LevelEventType::Start, 3}, Level{LevelEventType::Fail, 3},
                                                     Level{LevelEventType::Complete, 4}));
}

TEST_F(Analytics, DesktopWritesOneWellFormedJsonLinePerEvent) {
    Services::Install<DesktopAnalyticsService>();
    TarvessaSDK::TrackCustomEvent("RV_claimscanner_Victory_7", Provider::ProductAnalytics);
    TarvessaSDK::TrackLevelEvents(LevelEventType::Complete, 12);
    // Names are the game's own texts, but nothing in them may break the file.
    TarvessaSDK::TrackCustomEvent("quote \" newline \n brace } bad byte \xff end", Provider::AppAnalytics);

    const auto lines = Lines("analytics.jsonl");
    ASSERT_EQ(lines.size(), 3u);
    // Json objects compare by content, so the key order in the file does not matter here.
    EXPECT_EQ(lines[0], Json::parse(R"({"time":"2024-05-02T10:00:00.250Z","kind":"custom",
        "provider":"ProductAnalytics","name":"RV_claimscanner_Victory_7"})"));
    EXPECT_EQ(lines[1], Json::parse(R"({"time":"2024-05-02T10:00:00.250Z","kind":"level","type":"Complete",
        "level":12})"));
    // The lone byte ff is not valid UTF-8 and comes back as the replacement character U+FFFD,
    // whose three bytes are ef bf bd; the quote and the newlines come back unchanged.
    EXPECT_EQ(lines[2]["name"], "quote \" newline \n brace } bad byte \xEF\xBF\xBD end");
    EXPECT_EQ(log.Count(Log::Level::Warning), 0);
}

TEST_F(Analytics, WriteFailuresAreLoggedOnceAndPlayGoesOn) {
    Services::Install<DesktopAnalyticsService>();
    WriteDataFile("blocker", "a file where the folder should be");
    // The data path now runs through an ordinary file, so no folder can be made there and each of
    // the three writes fails.
    Application::SetDataPath(DataFile("blocker"));
    for (int i = 0; i < 3; ++i) TarvessaSDK::TrackLevelEvents(LevelEventType::Start, i);
    EXPECT_EQ(log.Count(Log::Level::Warning), 1);
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "blocker/analytics.jsonl"));

    Application::SetDataPath(dataDir);
    TarvessaSDK::TrackLevelEvents(LevelEventType::Start, 9);
    // Only event 9 is found: the three that failed are not kept and written later.
    EXPECT_EQ(Lines("analytics.jsonl").size(), 1u);
    // A new run of failures is worth a new message.
    Application::SetDataPath(DataFile("blocker"));
    TarvessaSDK::TrackLevelEvents(LevelEventType::Start, 10);
    EXPECT_EQ(log.Count(Log::Level::Warning), 2);
}

TEST_F(Analytics, AttributionEventsKeepTheirParametersInOrder) {
    auto& recorded = Services::Install<HeadlessAttributionService>();
    AttributionEvent event("abc123");
    event.AddCallbackParameter("test_name", "value");
    event.AddCallbackParameter("is_baseline", "true");
    TarvessaSDK::TrackAttributionEvent(event);
    ASSERT_EQ(recorded.Events().size(), 1u);
    EXPECT_EQ(recorded.Events()[0].token, "abc123");
    EXPECT_EQ(recorded.Events()[0].callbackParameters, event.callbackParameters);

    // From here events go to the file instead; the checks on recorded are all done before this.
    Services::Install<DesktopAttributionService>();
    TarvessaSDK::TrackAttributionEvent(event);
    const auto lines = Lines("attribution.jsonl");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["kind"], "attribution");
    EXPECT_EQ(lines[0]["token"], "abc123");
    EXPECT_EQ(lines[0]["parameters"], Json::parse(R"({"test_name":"value","is_baseline":"true"})"));
    std::vector<std::string> order;
    // Plain json sorts its keys and would list is_baseline first whatever the file holds.
    // ordered_json keeps the order of the text, so test_name coming first shows that the file has
    // the order in which the parameters were added.
    const auto ordered = nlohmann::ordered_json::parse(ReadDataFile("attribution.jsonl"));
    for (const auto& item : ordered["parameters"].items()) order.push_back(item.key());
    EXPECT_THAT(order, ElementsAre("test_name", "is_baseline"));
}

TEST_F(Analytics, AttributionEventWithoutATokenIsRefused) {
    auto& recorded = Services::Install<HeadlessAttributionService>();
    TarvessaSDK::TrackAttributionEvent(AttributionEvent(""));
    // The refusal shows in two ways: nothing is recorded, and a warning says why.
    EXPECT_TRUE(recorded.Events().empty());
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "Attribution event without a token refused"));
}
