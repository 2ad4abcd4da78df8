/*
 * Checks which implementation sits in each service slot as the desktop set is installed, the
 * registry is reset and a slot is emptied. The recording services are the fallback, so a caller
 * finds something to call in each of these states.
 */
#include "ServicesFixture.h"

#include "platform/services/DesktopAnalyticsService.h"
#include "platform/services/DesktopStoreService.h"
#include "platform/services/HeadlessAdService.h"
#include "platform/services/HeadlessAnalyticsService.h"
#include "platform/services/HeadlessStoreService.h"
#include "platform/services/RewardedAdOverlay.h"

#include <gmock/gmock.h>

using namespace zv;
using namespace zv::test;

class ServicesRegistry : public ServicesFixture {};

TEST_F(ServicesRegistry, DesktopSetReplacesTheRecordersAndResetBringsThemBack) {
    // The accessors return the interface type, so the cast is what reveals the concrete service.
    EXPECT_NE(dynamic_cast<HeadlessAnalyticsService*>(&Services::Analytics()), nullptr);
    Services::InstallDesktop(engine);
    EXPECT_NE(dynamic_cast<RewardedAdOverlay*>(&Services::Ads()), nullptr);
    EXPECT_NE(dynamic_cast<DesktopStoreService*>(&Services::Store()), nullptr);
    // Goes through the SDK instead of the service to show that it uses whatever is installed now.
    // The event is in the file without a step in between.
    TarvessaSDK::TrackCustomEvent("CrossPromoTapped", TarvessaSDK::Provider::ProductAnalytics);
    EXPECT_NE(ReadDataFile("analytics.jsonl").find("CrossPromoTapped"), std::string::npos);

    Services::Reset();
    EXPECT_NE(dynamic_cast<HeadlessAdService*>(&Services::Ads()), nullptr);
    EXPECT_NE(dynamic_cast<HeadlessStoreService*>(&Services::Store()), nullptr);
    // Emptying a slot puts a recorder back rather than leaving nothing to call.
    Services::Set(std::unique_ptr<AnalyticsService>());
    EXPECT_NE(dynamic_cast<HeadlessAnalyticsService*>(&Services::Analytics()), nullptr);
}
