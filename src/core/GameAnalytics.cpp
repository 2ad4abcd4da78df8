/*
 * Turns a granted advert or a completed tutorial stage into event names and sends them to two
 * analytics providers. For skin adverts the app provider gets the plain claim name, while the
 * product provider gets a longer one that tells where the skin was claimed and which it was.
 */
#include "core/GameAnalytics.h"

#include "core/RewardedAdvert.h"
#include "platform/services/TarvessaSDK.h"

#include <fmt/format.h>

#include <string>

namespace zv {

void GameAnalytics::RVEvents(Int2 offerCode, bool victory) {
    std::string app;
    std::string product;
    if (offerCode.x < 0) {
        switch (offerCode.y) {
            case 0:
                app = RewardedAdvert::rvEventrevealGems;
                break;
            case 1:
                app = RewardedAdvert::rvEventrevive;
                break;
            case 2:
                app = RewardedAdvert::rvEventGetMissedGems;
                break;
            default:
                return;
        }
        // These adverts have no variants, so both providers get the same name.
        product = app;
    } else if (offerCode.x == 1 || offerCode.x == 2) {
        app = offerCode.x == 1 ? RewardedAdvert::rvEventClaimGun : RewardedAdvert::rvEventClaimScanner;
        // Code (2, 5) after a victory gives the scanner claim name, then the victory part, then 5.
        product =
            fmt::format("{0}{1}{2}", app,
                        victory ? RewardedAdvert::rvEventClaimVictory : RewardedAdvert::rvEventClaimMenu, offerCode.y);
    } else {
        return;
    }
    TarvessaSDK::TrackCustomEvent(app, TarvessaSDK::Provider::AppAnalytics);
    TarvessaSDK::TrackCustomEvent(product, TarvessaSDK::Provider::ProductAnalytics);
}

void GameAnalytics::TutorialEvents(int tutorialNo, int stageNo) {
    // Tutorial 1, stage 2 becomes "Tutorial_1_Stage_2_Completed".
    const std::string name = fmt::format("Tutorial_{0}_Stage_{1}_Completed", tutorialNo, stageNo);
    TarvessaSDK::TrackCustomEvent(name, TarvessaSDK::Provider::AppAnalytics);
    TarvessaSDK::TrackCustomEvent(name, TarvessaSDK::Provider::ProductAnalytics);
}

}  // namespace zv
