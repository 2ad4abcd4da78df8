/*
 * Lays out, draws and handles presses for the desktop advert, keeping no state of its own. Draw
 * and Press both take their rectangles from LayoutFor, so a button is hit exactly where it is
 * drawn as long as both get the same screen size. Showing gives the overlay the other methods work
 * on, or null when there is nothing to draw or press.
 */
#include "platform/desktop/AdOverlayView.h"

#include "platform/desktop/CanvasRenderer.h"
#include "platform/services/RewardedAdOverlay.h"
#include "platform/services/Services.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

namespace zv {

AdOverlayView::Layout AdOverlayView::LayoutFor(int screenWidth, int screenHeight) {
    const float w = static_cast<float>(screenWidth), h = static_cast<float>(screenHeight);
    // The height bound keeps the panel on wide screens: 1280 x 720 gives min(1024, 864) = 864 wide
    // and 518.4 high. Y runs up, so the margins below put both buttons along the panel's bottom
    // edge.
    const float pw = std::min(w * 0.8f, h * 1.2f), ph = pw * 0.6f;
    Layout l;
    l.panel = {(w - pw) * 0.5f, (h - ph) * 0.5f, pw, ph};
    const float bw = pw * 0.35f, bh = ph * 0.18f, margin = ph * 0.08f;
    l.closeButton = {l.panel.x + margin, l.panel.y + margin, bw, bh};
    l.collectButton = {l.panel.x + pw - margin - bw, l.panel.y + margin, bw, bh};
    return l;
}

RewardedAdOverlay* AdOverlayView::Showing() {
    auto* overlay = dynamic_cast<RewardedAdOverlay*>(&Services::Ads());
    return overlay && overlay->IsShowing() ? overlay : nullptr;
}

void AdOverlayView::Press(RewardedAdOverlay& ad, Vec2 point, int screenWidth, int screenHeight) {
    const Layout l = LayoutFor(screenWidth, screenHeight);
    // A press on the collect button before CanFinish holds matches neither branch and is dropped.
    if (l.closeButton.Contains(point))
        ad.Close();
    else if (ad.CanFinish() && l.collectButton.Contains(point))
        ad.Finish();
}

void AdOverlayView::Back(RewardedAdOverlay& ad) { ad.Close(); }

void AdOverlayView::Draw(const RewardedAdOverlay& ad, CanvasRenderer& canvas, int screenWidth, int screenHeight) {
    const Layout l = LayoutFor(screenWidth, screenHeight);
    canvas.DrawRect({0, 0, static_cast<float>(screenWidth), static_cast<float>(screenHeight)}, {0, 0, 0, 0.7f});
    canvas.DrawRect(l.panel, {0.12f, 0.14f, 0.2f, 1});
    const float text = l.panel.height * 0.09f;
    UiRect title{l.panel.x, l.panel.y + l.panel.height * 0.62f, l.panel.width, l.panel.height * 0.25f};
    canvas.DrawLabel("Advert", title, text * 1.4f, Color::White());
    UiRect status{l.panel.x, l.panel.y + l.panel.height * 0.4f, l.panel.width, l.panel.height * 0.2f};
    // Rounded up, so 4.2 seconds left reads 5 and 0 is not shown while time remains.
    const int seconds = static_cast<int>(std::ceil(std::max(ad.SecondsRemaining(), 0.0)));
    canvas.DrawLabel(ad.CanFinish() ? std::string("Reward ready") : fmt::format("Reward in {0} s", seconds), status,
                     text, {0.85f, 0.9f, 1, 1});
    canvas.DrawRect(l.closeButton, {0.45f, 0.2f, 0.2f, 1});
    canvas.DrawLabel("Close", l.closeButton, text, Color::White());
    const Color collect = ad.CanFinish() ? Color{0.2f, 0.55f, 0.25f, 1} : Color{0.3f, 0.3f, 0.3f, 1};
    canvas.DrawRect(l.collectButton, collect);
    canvas.DrawLabel("Collect", l.collectButton, text, ad.CanFinish() ? Color::White() : Color{0.6f, 0.6f, 0.6f, 1});
}

}  // namespace zv
