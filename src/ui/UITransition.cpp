#include "ui/UITransition.h"

namespace zv {

void UITransition::ShowUIElement() { Owner()->SetActive(true); }

void UITransition::HideUIElement() { Owner()->SetActive(false); }

float UITransition::TotalTransitionTime(bool show) const {
    (void)show;
    return 0;
}

}  // namespace zv
