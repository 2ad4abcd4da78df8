#pragma once

#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Component.h"

namespace zv {

// A screen element that shows itself when activated and hides by deactivating. The animated transitions
// (scale, fade, spin, with their timings) come with the widget work; until then every transition is instant.
class UITransition : public Component {
    ZV_COMPONENT(UITransition)
public:
    void ShowUIElement();
    void HideUIElement();
    // Seconds a show (or hide) takes, children included.
    float TotalTransitionTime(bool show) const;

    static void DescribeFields(FieldTable<UITransition>&) {}
};

}  // namespace zv
