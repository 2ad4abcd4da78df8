#pragma once

#include "platform/engine/Sequence.h"

#include <string>

namespace zv {

class GameControl;

// The rewarded advert as the game offers it (the revive after a failed bonus level, the gems missed in
// earlier levels): the game pauses while it shows, and the reward counts only when the advert reports a
// success. An advert that never answers is reported as failed by the advertising kit's time limit, so the
// pause always ends.
struct RewardedAdvert {
    static constexpr const char* firstRVPlacement = "FirstRewardedVideo";
    static constexpr const char* secondRVPlacement = "SecondRewardedVideo";
    static constexpr const char* thirdRVPlacement = "ThirdRewardedVideo";
    // Analytics event names of granted adverts.
    static constexpr const char* rvEventClaimScanner = "RV_claimscanner";
    static constexpr const char* rvEventClaimGun = "RV_claimgun";
    static constexpr const char* rvEventrevealGems = "RV_revealGems";
    static constexpr const char* rvEventrevive = "RV_revive";
    static constexpr const char* rvEventGetMissedGems = "RV_GetMissedGems";
    static constexpr const char* rvEventClaimVictory = "_Victory_";
    static constexpr const char* rvEventClaimMenu = "_Menu_";
    // Game seconds the result may still take once the advert has closed.
    static constexpr float resultWaitSeconds = 5;

    // The placement of the advert requested after `rvCount` earlier ones; none from the fourth on.
    static std::string Placement(int rvCount);

    // Shows one advert for the game controller (counting it in rvCount) and sets *granted. `granted` must
    // outlive the sequence: the caller's own local, awaited.
    static Sequence Show(GameControl* game, bool* granted);
};

}  // namespace zv
