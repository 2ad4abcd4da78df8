#pragma once

#include "platform/engine/Math.h"

namespace zv {

// The game's own custom analytics events, each sent to the app and the product provider.
struct GameAnalytics {
    // The analytics of a granted rewarded advert: (-1, n) for the power-up, revive and missed-gem adverts,
    // (skin type, skin number) for a skin claimed through an advert. Other codes send nothing.
    static void RVEvents(Int2 offerCode, bool victory);
    static void TutorialEvents(int tutorialNo, int stageNo);
};

}  // namespace zv
