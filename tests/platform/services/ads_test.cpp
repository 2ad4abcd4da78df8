/*
 * Exercises a rewarded advert from request to outcome, first with a provider that answers only
 * when the test tells it to, then with an overlay that runs a real-time countdown.
 * TarvessaSDK::ShowRewardedAd passes a set of callbacks to the installed service, so a service has
 * to be installed before the advert is shown. The tests pass callbacks that write to a journal and
 * compare the order of its entries. Time limits are reached by stepping frames, not by sleeping.
 */
#include "ServicesFixture.h"

#include "platform/services/HeadlessAdService.h"
#include "platform/services/RewardedAdOverlay.h"
#include "platform/services/RewardedAdWatchdog.h"

#include <gmock/gmock.h>

#include <thread>

using namespace zv;
using namespace zv::test;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class RewardedAds : public ServicesFixture {
protected:
    // The position decides the meaning: start, finish, failure, success. The functions capture
    // this, so the fixture has to outlive the advert. Only the two outcomes note the thread they
    // ran on.
    RewardedAdCallbacks Journaled() {
        return {
            [this] { journal.push_back("start"); },
            [this] { journal.push_back("finish"); },
            [this] {
                journal.push_back("failure");
                callbackThread = std::this_thread::get_id();
            },
            [this] {
                journal.push_back("success");
                callbackThread = std::this_thread::get_id();
            },
        };
    }
    // Converts seconds to whole frames at 60 a second. Adding 0.5 before the cast rounds to the
    // nearest frame: 1.9 s gives 114.5, cast to 114.
    void StepSeconds(double seconds) { Step(static_cast<int>(seconds * 60 + 0.5)); }

    std::vector<std::string> journal;
    std::thread::id callbackThread;
};

TEST_F(RewardedAds, WatchdogFailsAnAdvertThatNeverAnswersInRealTime) {
    auto& ads = Services::Install<HeadlessAdService>();
    engine.SetTimeScale(0);  // the game pauses for the advert; the watchdog must not
    TarvessaSDK::ShowRewardedAd("FirstRewardedVideo", Journaled());
    EXPECT_THAT(ads.Placements(), ElementsAre("FirstRewardedVideo"));

    // The bound is 40 seconds of frames, beyond the 30 s limit, so a watchdog that never fires
    // fails here instead of stepping on for ever.
    ASSERT_TRUE(StepUntil([&] { return !journal.empty(); }, 40 * 60));
    EXPECT_NEAR(engine.UnscaledTime(), RewardedAdWatchdog::DefaultTimeoutSeconds, 2.0 / 60);
    // No start was reported, yet the timeout still delivers finish ahead of failure, so a caller
    // that resumes on finish is released.
    EXPECT_THAT(journal, ElementsAre("finish", "failure"));
    EXPECT_EQ(ads.CancelCount(), 1) << "the advert is taken down";
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "\"FirstRewardedVideo\" gave no result within 30 s"));
}

TEST_F(RewardedAds, TimeLimitComesFromTheSettings) {
    TarvessaSettings settings;
    settings.rewardedAdTimeoutSeconds = 2;
    TarvessaSDK::SetSettings(settings);
    Services::Install<HeadlessAdService>();
    TarvessaSDK::ShowRewardedAd("", Journaled());
    // 114 frames fall short of the 120 in 2 s; the next 0.2 s adds 12 and brings the total to 126.
    StepSeconds(1.9);
    EXPECT_THAT(journal, IsEmpty());
    StepSeconds(0.2);
    EXPECT_THAT(journal, ElementsAre("finish", "failure"));
}

TEST_F(RewardedAds, OneOutcomeOnlyAndResultsAfterTheEndAreIgnored) {
    auto& ads = Services::Install<HeadlessAdService>();
    TarvessaSDK::ShowRewardedAd("SecondRewardedVideo", Journaled());
    ads.Start();
    ads.Start();
    ads.Finish();
    ads.Succeed();
    ads.Latest().onFailure();  // a confused advert contradicting itself
    ads.Latest().onFinish();
    // Stepping past the 30 s default shows that an advert with an outcome is no longer timed; the
    // last check depends on it.
    StepSeconds(40);
    EXPECT_THAT(journal, ElementsAre("start", "finish", "success"));
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "reported failure after it had ended"));
    EXPECT_FALSE(log.Contains("gave no result"));
}

TEST_F(RewardedAds, SuccessArrivingAfterTheTimeLimitDoesNotTurnTheFailureIntoAGrant) {
    auto& ads = Services::Install<HeadlessAdService>();
    TarvessaSDK::ShowRewardedAd("ThirdRewardedVideo", Journaled());
    ads.Start();
    StepSeconds(31);
    ads.Latest().onSuccess();
    Step();
    EXPECT_THAT(journal, ElementsAre("start", "finish", "failure"));
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "\"ThirdRewardedVideo\" reported success after it had ended"));
}

TEST_F(RewardedAds, CallbacksFromAnotherThreadRunOnTheMainThreadNextFrame) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "the web build has no threads";
#endif
    auto& ads = Services::Install<HeadlessAdService>();
    TarvessaSDK::ShowRewardedAd("FirstRewardedVideo", Journaled());
    // Joining completes the callback before the check, so an empty journal proves the result was
    // queued and not merely late.
    std::thread([&] { ads.Latest().onSuccess(); }).join();
    EXPECT_THAT(journal, IsEmpty());
    Step();
    EXPECT_THAT(journal, ElementsAre("success"));
    EXPECT_EQ(callbackThread, std::this_thread::get_id());
}

TEST_F(RewardedAds, OverlayCountsDownInRealTimeAndIsCollectedAtTheEnd) {
    auto& overlay = Services::Install<RewardedAdOverlay>(engine, 5.0);
    engine.SetTimeScale(0);
    TarvessaSDK::ShowRewardedAd("FirstRewardedVideo", Journaled());
    EXPECT_TRUE(overlay.IsShowing());
    EXPECT_EQ(overlay.Placement(), "FirstRewardedVideo");
    EXPECT_THAT(journal, ElementsAre("start"));

    StepSeconds(1);
    EXPECT_NEAR(overlay.SecondsRemaining(), 4.0, 1e-3);
    // A refused Finish must leave the advert running: the journal at the end holds one finish and
    // one success.
    EXPECT_FALSE(overlay.Finish()) << "not before the end";
    StepSeconds(4);
    EXPECT_TRUE(overlay.CanFinish());
    EXPECT_EQ(overlay.SecondsRemaining(), 0);
    EXPECT_TRUE(overlay.Finish());
    EXPECT_FALSE(overlay.IsShowing());
    EXPECT_THAT(journal, ElementsAre("start", "finish", "success"));
}

TEST_F(RewardedAds, ClosingTheOverlayGrantsOnlyWhenWatchedToTheEnd) {
    struct Case {
        double closeAfter;
        const char* outcome;
    };
    for (const Case c : {Case{0, "failure"}, Case{4.5, "failure"}, Case{5.1, "success"}}) {
        SCOPED_TRACE(c.closeAfter);
        journal.clear();
        // A fresh overlay and an empty journal keep the cases apart. Closing at 4.5 s of 5 is a
        // failure and at 5.1 s a success, with finish first either way.
        auto& overlay = Services::Install<RewardedAdOverlay>(engine, 5.0);
        TarvessaSDK::ShowRewardedAd("FirstRewardedVideo", Journaled());
        StepSeconds(c.closeAfter);
        overlay.Close();
        EXPECT_FALSE(overlay.IsShowing());
        EXPECT_THAT(journal, ElementsAre("start", "finish", c.outcome));
    }
}

TEST_F(RewardedAds, OverlayRefusesASecondAdvertWhileOneShows) {
    auto& overlay = Services::Install<RewardedAdOverlay>(engine, 5.0);
    TarvessaSDK::ShowRewardedAd("FirstRewardedVideo", Journaled());
    std::vector<std::string> second;
    // The refusal arrives inside this call, before any frame is stepped, and the first advert
    // keeps showing. Empty functions fill the callbacks this request does not use.
    TarvessaSDK::ShowRewardedAd("SecondRewardedVideo", {{}, {}, [&] { second.push_back("failure"); }, {}});
    EXPECT_THAT(second, ElementsAre("failure"));
    EXPECT_EQ(overlay.Placement(), "FirstRewardedVideo");
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "\"SecondRewardedVideo\" refused"));
}

TEST_F(RewardedAds, WatchdogTakesDownAnOverlayNobodyAnswers) {
    // No interface draws the overlay yet: the game must still come back.
    TarvessaSettings settings;
    settings.rewardedAdTimeoutSeconds = 8;
    TarvessaSDK::SetSettings(settings);
    auto& overlay = Services::Install<RewardedAdOverlay>(engine, 5.0);
    TarvessaSDK::ShowRewardedAd("FirstRewardedVideo", Journaled());
    // 486 frames pass the configured 8 s. The overlay's own 5 s countdown ended earlier, but that
    // alone neither closes it nor grants anything.
    StepSeconds(8.1);
    EXPECT_FALSE(overlay.IsShowing());
    EXPECT_THAT(journal, ElementsAre("start", "finish", "failure"));
    EXPECT_FALSE(overlay.Finish());
    overlay.Close();
    EXPECT_THAT(journal, ElementsAre("start", "finish", "failure"));
}
