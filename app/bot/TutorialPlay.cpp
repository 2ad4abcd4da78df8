#include "Autoplay.h"

#include "core/GameControl.h"
#include "platform/engine/SceneObject.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/render/Outline.h"
#include "ui/UIControl.h"

namespace zv::app {
namespace {

// Frames of going for a crystal shown in the open, a section, before it counts as out of reach.
constexpr int kTutorialShownCrystalFrames = 300;
// How far the finger travels in a frame while it takes the window to a shown crystal, in pixels.
constexpr float kTutorialCrystalSpeed = 40;

const ScreenView::Body* TutorialCrystalOnScreen(const ScreenView& view, bool openOnly) {
    for (const ScreenView::Body& b : view.bodies)
        if (b.look == ScreenView::Look::Crystal && !(openOnly && b.throughWindow) && !b.rect.Empty()) return &b;
    return nullptr;
}

// Frames of holding one outlined person under the window: long enough for the hint to move on to the zap.
constexpr int kTutorialHintHoldFrames = 150;

bool TutorialElementUp(const Ref<UITransition>& element) {
    return element && element->Owner()->ActiveInHierarchy() && element->show;
}

bool TutorialFindHintUp() {
    UIControl* ui = UIControl::inst.Get();
    return ui && TutorialElementUp(ui->findUI);
}

}  // namespace

const ScreenView::Person* Autoplay::FollowHint(const ScreenView& view) {
    if (hintFrames >= kTutorialHintHoldFrames || !TutorialFindHintUp()) return nullptr;
    for (const ScreenView::Person& p : view.people) {
        const Outline* outline = p.root ? p.root->GetComponent<Outline>() : nullptr;
        if (outline && outline->Enabled() && outline->width > 0) {
            ++hintFrames;
            return &p;
        }
    }
    return nullptr;
}

bool Autoplay::HuntShownCrystal(const ScreenView& view) {
    if (shownCrystalFrames >= kTutorialShownCrystalFrames) return false;
    const ScreenView::Body* shown = TutorialCrystalOnScreen(view, true);
    if (!shown) return false;
    Vec2 start = ClampToScreen(shown->rect.Center());
    if (ToolChangeRect().Contains(start) || OnInterface(start)) start = ScreenSize() * 0.5f;
    finger = start;
    host.Press(finger);
    Step();
    while (!LevelOver() && !SectionChanged() && GameControl::CurrentMode() == GameControl::GameMode::Scanning &&
           ++shownCrystalFrames < kTutorialShownCrystalFrames) {
        const ScreenView now = See();
        const ScreenView::Body* crystal = TutorialCrystalOnScreen(now, false);
        if (!crystal) break;
        // The window's middle over the crystal: the probes behind the screen then meet it.
        const ScreenView::Rect window = now.WindowArea();
        const Vec2 offset = window.Empty() ? Vec2(0) : window.Center() - finger;
        const Vec2 wanted = ClampToScreen(crystal->rect.Center() - offset);
        const Vec2 d = wanted - finger;
        const float len = glm::length(d);
        Vec2 next = len > kTutorialCrystalSpeed ? finger + d / len * kTutorialCrystalSpeed : wanted;
        // The finger is already down: passing over a toast presses nothing.
        if (ToolChangeRect().Contains(next)) next = finger;
        finger = next;
        host.Move(finger);
        Step();
    }
    host.Release(finger);
    Step();
    return true;
}

bool Autoplay::TutorialChores() {
    UIControl* ui = UIControl::inst.Get();
    if (!ui || !TutorialElementUp(ui->collectablePowerUpUI)) return false;
    return TapButton("UseBuyRevealGems");
}

}  // namespace zv::app
