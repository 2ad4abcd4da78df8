#include "Autoplay.h"
#include "ScannerFace.h"

#include "core/GameControl.h"
#include "platform/headless/HeadlessHost.h"

#include <vector>

namespace zv::app {
namespace {

using GameMode = GameControl::GameMode;
using Look = ScreenView::Look;

// Frames of holding one crystal before it counts as out of the scanner's reach.
constexpr int kCrystalHoldFrames = 240;
// How far the finger travels in a frame while it looks for a crystal, in pixels.
constexpr float kCrystalSweepSpeed = 40;

const ScreenView::Body* CrystalInWindow(const ScreenView& view) {
    for (const ScreenView::Body& b : view.bodies)
        if (b.look == Look::Crystal && b.throughWindow && !b.rect.Empty()) return &b;
    return nullptr;
}

}  // namespace

bool Autoplay::FollowCrystal(const ScreenView& view) {
    if (crystalFrames >= kCrystalHoldFrames) return false;
    const ScreenView::Body* crystal = CrystalInWindow(view);
    if (!crystal) return false;
    ++crystalFrames;
    // The window's middle over the crystal: the probes behind the screen then meet it.
    const ScreenView::Rect window = ScannerFace(view);
    const Vec2 offset = window.Empty() ? Vec2(0) : window.Center() - finger;
    const Vec2 wanted = ClampToScreen(crystal->rect.Center() - offset);
    const Vec2 d = wanted - finger;
    const float len = glm::length(d);
    // The finger is already down: only a press switches tools, so it may slide over the tool-change control
    // (the window floats well above the fingertip, and a crystal low on the control's side needs it there).
    Vec2 next = len > kCrystalSweepSpeed ? finger + d / len * kCrystalSweepSpeed : wanted;
    if (OnInterface(next)) next = finger;
    finger = next;
    host.Move(finger);
    Step();
    return true;
}

void Autoplay::SweepForCrystal() {
    crystalSwept = true;
    const Vec2 size = ScreenSize();
    const ScreenView::Rect toolChange = ToolChangeRect();
    auto usable = [&](Vec2 p) { return !toolChange.Contains(p) && !OnInterface(p); };
    // Rows across the view, where a crystal hidden among the scenery would stand.
    std::vector<Vec2> path;
    bool leftward = false;
    for (float row : {0.45f, 0.62f, 0.3f}) {
        path.push_back(Vec2(size.x * (leftward ? 0.88f : 0.12f), size.y * row));
        path.push_back(Vec2(size.x * (leftward ? 0.12f : 0.88f), size.y * row));
        leftward = !leftward;
    }
    Vec2 start = path.front();
    if (!usable(start)) start = size * 0.5f;
    finger = start;
    host.Press(finger);
    Step();
    for (const Vec2& goal : path) {
        while (!LevelOver() && !SectionChanged() && GameControl::CurrentMode() == GameMode::Scanning) {
            const ScreenView view = See();
            Learn(view);
            if (FollowCrystal(view)) continue;
            const Vec2 d = goal - finger;
            const float len = glm::length(d);
            if (len < 1) break;
            Vec2 next = len > kCrystalSweepSpeed ? finger + d / len * kCrystalSweepSpeed : goal;
            if (!usable(next)) break;
            finger = ClampToScreen(next);
            host.Move(finger);
            Step();
        }
    }
    host.Release(finger);
    Step();
}

}  // namespace zv::app
