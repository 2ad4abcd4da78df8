#pragma once

#include "platform/engine/Math.h"
#include "platform/ui/UiRect.h"

namespace zv {

class CanvasRenderer;
class RewardedAdOverlay;

// The desktop advert on screen: a dimmed screen, a panel with the countdown, a close button and,
// once the countdown is over, a collect button. While it shows it takes every press and the back
// key, so the game underneath sees none of them.
class AdOverlayView {
public:
    struct Layout {
        UiRect panel;
        UiRect closeButton;
        UiRect collectButton;
    };

    static Layout LayoutFor(int screenWidth, int screenHeight);
    // The installed advert service when it is the overlay and an advert is showing, else null.
    static RewardedAdOverlay* Showing();
    // A press at a screen point (pixels, y up): close or collect when it lands on those buttons.
    static void Press(RewardedAdOverlay& ad, Vec2 point, int screenWidth, int screenHeight);
    // The back key closes the advert.
    static void Back(RewardedAdOverlay& ad);
    static void Draw(const RewardedAdOverlay& ad, CanvasRenderer& canvas, int screenWidth, int screenHeight);
};

}  // namespace zv
