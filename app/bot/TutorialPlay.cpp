#include "Autoplay.h"

#include "platform/engine/SceneObject.h"
#include "platform/render/Outline.h"
#include "ui/UIControl.h"

namespace zv::app {
namespace {

// Frames of holding one outlined person under the window: long enough for the hint to move on to the zap.
constexpr int kHintHoldFrames = 150;

bool FindHintUp() {
    UIControl* ui = UIControl::inst.Get();
    UITransition* hint = ui ? ui->findUI.Get() : nullptr;
    return hint && hint->Owner()->ActiveInHierarchy() && hint->show;
}

}  // namespace

const ScreenView::Person* Autoplay::FollowHint(const ScreenView& view) {
    if (hintFrames >= kHintHoldFrames || !FindHintUp()) return nullptr;
    for (const ScreenView::Person& p : view.people) {
        const Outline* outline = p.root ? p.root->GetComponent<Outline>() : nullptr;
        if (outline && outline->Enabled() && outline->width > 0) {
            ++hintFrames;
            return &p;
        }
    }
    return nullptr;
}

}  // namespace zv::app
