/*
 * Checks how values from a remote-settings provider reach the game controller: the starting gems
 * top up those already given, and the remote test's name and value go out as an attribution event.
 * SetUp installs both headless services before a GameControl exists, and the tests set the fetch
 * answer before the controller starts. Results are read from the controller, the captured log and
 * the recorded events.
 */
#include "GameFlowFixture.h"

#include "platform/services/HeadlessAttributionService.h"
#include "platform/services/HeadlessRemoteConfigService.h"
#include "platform/services/RemoteConfigKeys.h"
#include "platform/services/RemoteConfigValues.h"

namespace zv::test {
namespace {

using Values = RemoteConfigService::Values;

// The main scene's game controller started with a remote-settings provider that answers as each test says.
class RemoteSettingsTest : public GameFlowFixture {
protected:
    void SetUp() override {
        GameFlowFixture::SetUp();
        provider = &Services::Install<HeadlessRemoteConfigService>();
        attribution = &Services::Install<HeadlessAttributionService>();
    }
    // Compares whole messages, so a longer line that merely contains the text is not counted.
    int Said(const std::string& text) const {
        int n = 0;
        for (const auto& e : log.Entries()) n += e.message == text;
        return n;
    }

    LogCapture log;
    HeadlessRemoteConfigService* provider = nullptr;
    HeadlessAttributionService* attribution = nullptr;
};

// The cases share one rule: the count rises to the fetched number but does not fall to it.
// Fetching 3 with 1 given adds 2, while fetching 1 with 4 given leaves 4.
struct TopUpCase {
    const char* name;
    std::optional<int64_t> startWith;  // none: the fetch fails
    int given;                         // free gems the player already had
    int expectedGiven;
    const char* said;  // empty: no top-up
};

class RevealGemTopUpTest : public RemoteSettingsTest, public ::testing::WithParamInterface<TopUpCase> {};

TEST_P(RevealGemTopUpTest, TheFetchedStartingGemsTopUpWhatThePlayerWasGiven) {
    const TopUpCase& c = GetParam();
    if (c.startWith) provider->SetFetchResult(Values{{RemoteConfigKeys::StartWithRevealGems, *c.startWith}});
    SceneObject* main = Make("Game");
    // The object stays inactive while the gem counts are filled in, so the controller starts with
    // them already set.
    main->SetActive(false);
    game = main->AddComponent<GameControl>();
    game->freeRevealGemGiven = c.given;
    game->revealGemUsesAcquired = c.given;
    main->SetActive(true);
    Step(5);
    // This holds for the failed fetch too: the flag says the fetch is over, not that it brought
    // values.
    EXPECT_TRUE(RemoteConfigValues::configFetched);
    EXPECT_EQ(game->freeRevealGemGiven, c.expectedGiven);
    EXPECT_EQ(game->revealGemUsesAcquired, c.expectedGiven);
    if (*c.said) {
        EXPECT_EQ(Said(c.said), 1);
    } else {
        // rfind with position 0 returns 0 only when the message begins with the text, so this
        // rejects a top-up of any size.
        for (const auto& e : log.Entries()) EXPECT_NE(e.message.rfind("Added ", 0), 0u) << e.message;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RevealGemTopUpTest,
                         ::testing::Values(TopUpCase{"ThreeWithOneGivenAddsTwo", 3, 1, 3, "Added 2 revealGems"},
                                           TopUpCase{"AsManyAsGivenAddsNone", 2, 2, 2, ""},
                                           TopUpCase{"FewerThanGivenTakesNoneBack", 1, 4, 4, ""},
                                           TopUpCase{"AFailedFetchKeepsTheDefaultOfOne", std::nullopt, 1, 1, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RemoteSettingsTest, TheRemoteTestValuesAreReportedHalfAMinuteAfterTheStart) {
    provider->SetFetchResult(
        Values{{RemoteConfigKeys::TestName, std::string("gems")}, {RemoteConfigKeys::TestValue, int64_t{3}}});
    game = Make("Game")->AddComponent<GameControl>();
    // Steps count as 60 to the second: 1740 frames are 29 seconds, and the next 62 make 1802, just
    // past the 1800 of half a minute.
    Step(29 * 60);
    EXPECT_TRUE(attribution->Events().empty());
    Step(62);
    ASSERT_EQ(attribution->Events().size(), 1u);
    const AttributionEvent& e = attribution->Events()[0];
    EXPECT_EQ(e.token, TarvessaSDK::Settings().remoteTestEventToken);
    // The length check keeps an empty token in the settings from passing by being equal to itself.
    EXPECT_EQ(e.token.size(), 6u);
    using P = std::pair<std::string, std::string>;
    // Vector equality fixes the order of the parameters as well as their values. The fetch above
    // supplies test_name and test_value, the number 3 being sent as text.
    EXPECT_EQ(e.callbackParameters, (std::vector<P>{{"test_name", "gems"},
                                                    {"test_id", "value"},
                                                    {"test_parameter", "grace"},
                                                    {"is_baseline", "true"},
                                                    {"test_value", "3"}}));
    Step(60 * 60);
    EXPECT_EQ(attribution->Events().size(), 1u) << "once per start";
}

}  // namespace
}  // namespace zv::test
