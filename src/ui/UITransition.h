#pragma once

#include "platform/animation/AnimationCurve.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/EnumNames.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

#include <optional>
#include <vector>

namespace zv {

class Image;
class RectTransform;

// The show/hide behaviour of every screen, panel, pop-up and badge: it scales, fades or spins the
// element in when shown and out when hidden, then deactivates its object. Its totals tell callers how
// long to wait; all its timing counts real time so it runs while the game is paused.
class UITransition : public Component {
    ZV_COMPONENT(UITransition)
public:
    enum class Transition { Scale, Fade, SpinPop };
    enum class WhenTo { Both, Show, Hide };

    Transition transition = Transition::Scale;
    WhenTo whenTo = WhenTo::Both;
    bool waitBeforeChildrenShow = true;
    bool waitAfterChildrenHide = true;
    AnimationCurve transitionCurve = AnimationCurve::Linear(0, 0, 1, 1);
    float startDelay = 0;
    float transitionTime = 0.5f;
    Ref<RectTransform> thisRect;
    Ref<Image> fadeImage;
    std::vector<Ref<UITransition>> childTransitions;
    bool showOnStart = false;
    Vec3 popInScale{0.9f, 0.9f, 0.9f};
    Vec3 popOutScale{0.1f, 0.1f, 0.1f};
    float alphaTarget = 1;

    // Run-time.
    bool inProgress = false;
    bool show = false;
    bool showedAtStart = false;
    float timer = 0;
    Quat endRotation{1, 0, 0, 0};

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void ShowUIElement();
    void HideUIElement();
    // Seconds a show (or hide) takes, children included; worked out once per direction and kept.
    float TotalTransitionTime(bool show) const;

    static void DescribeFields(FieldTable<UITransition>& t);

private:
    // Frame steps are summed in float; this keeps a timer that lands a hair short of its end from
    // costing a whole extra frame, so callers waiting the reported total find the element done.
    static constexpr float kArrival = 1e-4f;

    Sequence Animate();
    void ApplyLook(float t);
    void ApplyHidden();
    void ApplyShownAtOnce(float alpha);
    void ShowChildren(bool reportMissing);
    // The longest total of the present children, in one direction; with `outlivingOnly`, only children
    // outside this element's own object tree (those inside vanish when it deactivates).
    float ChildrenTotal(bool show, bool outlivingOnly) const;

    mutable std::optional<float> totalTransitionTimeShow;
    mutable std::optional<float> totalTransitionTimeHide;
    mutable bool computingTotal = false;
};

}  // namespace zv

ZV_ENUM_NAMES(zv::UITransition::Transition, "Scale", "Fade", "SpinPop");
ZV_ENUM_NAMES(zv::UITransition::WhenTo, "Both", "Show", "Hide");
