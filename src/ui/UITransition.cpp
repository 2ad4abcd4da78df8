/*
 * Shows and hides an element with one coroutine, Animate, which moves `timer` between 0 and
 * transitionTime and paints each step through ApplyLook. The public calls and OnEnable record the
 * wanted direction in `show` and start Animate when `inProgress` is false. A run that finds `show`
 * changed after a frame wait hands over to a new run the other way; `timer` is kept, so the
 * element turns round from its current look. Children are driven through their own show and hide
 * calls, and TotalTransitionTime folds their durations into the time a caller, or Animate itself,
 * waits.
 */
#include "ui/UITransition.h"

#include "platform/data/Fields.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace zv {

void UITransition::DescribeFields(FieldTable<UITransition>& t) {
    t.Add("transition", &UITransition::transition)
        .Add("whenTo", &UITransition::whenTo)
        .Add("waitBeforeChildrenShow", &UITransition::waitBeforeChildrenShow)
        .Add("waitAfterChildrenHide", &UITransition::waitAfterChildrenHide)
        .Add("transitionCurve", &UITransition::transitionCurve)
        .Add("startDelay", &UITransition::startDelay)
        .Add("transitionTime", &UITransition::transitionTime)
        .Add("thisRect", &UITransition::thisRect)
        .Add("fadeImage", &UITransition::fadeImage)
        .Add("childTransitions", &UITransition::childTransitions)
        .Add("showOnStart", &UITransition::showOnStart)
        .Add("popInScale", &UITransition::popInScale)
        .Add("popOutScale", &UITransition::popOutScale)
        .Add("alphaTarget", &UITransition::alphaTarget);
}

// Fade needs the image, the other kinds the rect. A missing one only earns a warning: the drawing
// methods check the ref, so the timing and the final deactivation still run.
void UITransition::Awake() {
    if (transition == Transition::Fade) {
        if (!fadeImage) fadeImage = GetComponent<Image>();
        if (!fadeImage) Log::Warning("Fade Image missing on {}", Owner()->Name());
        return;
    }
    if (!thisRect) thisRect = GetComponent<RectTransform>();
    if (!thisRect) {
        Log::Warning("Rect missing on {}", Owner()->Name());
        return;
    }
    // The rest pose: ApplyLook spins relative to it, and the hidden and shown end states return to
    // it.
    if (transition == Transition::SpinPop) endRotation = thisRect->Owner()->LocalRotation();
}

void UITransition::OnEnable() {
    // showOnStart counts for the first enable only. Animate runs even when the look is applied at
    // once: the full timer ends its loop on the first pass, but the children still have to be
    // shown.
    if (whenTo == WhenTo::Hide || (showOnStart && !showedAtStart)) {
        showedAtStart = true;
        timer = transitionTime;
        ApplyShownAtOnce(alphaTarget);
    } else {
        ApplyHidden();
    }
    show = true;
    if (!inProgress) StartSequence(Animate());
}

void UITransition::OnDisable() {
    // Back to the starting state, so the next OnEnable isn't blocked by a stale `inProgress` and
    // grows from timer 0.
    inProgress = false;
    show = false;
    timer = 0;
}

void UITransition::ShowUIElement() {
    if (!Owner()->ActiveInHierarchy()) {
        Owner()->SetActive(true);
        return;
    }
    show = true;
    if (whenTo == WhenTo::Hide) {
        // A hide that is still running turns into a show on its next frame; the full timer lets
        // that show's own loop end on its first pass.
        timer = transitionTime;
        ApplyShownAtOnce(transitionCurve.Evaluate(1) * alphaTarget);
    } else if (!inProgress) {
        StartSequence(Animate());
    }
}

void UITransition::HideUIElement() {
    if (Owner()->ActiveInHierarchy()) {
        show = false;
        if (whenTo != WhenTo::Show) {
            if (!inProgress) StartSequence(Animate());
            return;
        }
        timer = 0;
        // A running show turns round on its next frame and deactivates the element itself.
        if (inProgress) return;
    }
    Owner()->SetActive(false);
}

float UITransition::ChildrenTotal(bool showing, bool outlivingOnly) const {
    float longest = 0;
    for (const Ref<UITransition>& child : childTransitions) {
        const UITransition* c = child.Get();
        if (!c) continue;
        if (outlivingOnly && (c->Owner() == Owner() || c->Owner()->IsChildOf(Owner()))) continue;
        longest = std::max(longest, c->TotalTransitionTime(showing));
    }
    return longest;
}

float UITransition::TotalTransitionTime(bool showing) const {
    std::optional<float>& cached = showing ? totalTransitionTimeShow : totalTransitionTimeHide;
    if (cached) return *cached;
    // ChildrenTotal calls back into this method on each child, so finding the flag set means the
    // child list leads back here. Returning 0 ends the recursion.
    if (computingTotal) {
        Log::Error("{} is its own child transition", Owner()->Name());
        return 0;
    }
    computingTotal = true;
    const float own = transitionTime + (showing ? startDelay : 0);
    float total;
    if (showing && !waitBeforeChildrenShow) {
        // Children run alongside this element after the delay: the screen is done when the longest is.
        total = startDelay + std::max(transitionTime, ChildrenTotal(true, false));
    } else if (!showing && !waitAfterChildrenHide) {
        total = std::max(transitionTime, ChildrenTotal(false, true));
    } else {
        total = ChildrenTotal(showing, false) + own;
    }
    computingTotal = false;
    cached = total;
    return total;
}

void UITransition::ApplyLook(float t) {
    const float c = transitionCurve.Evaluate(t);
    switch (transition) {
        case Transition::Scale:
            if (thisRect) thisRect->Owner()->SetLocalScale(Vec3(c));
            break;
        case Transition::Fade:
            if (fadeImage) fadeImage->color.a = alphaTarget * c;
            break;
        case Transition::SpinPop:
            if (thisRect) {
                SceneObject* o = thisRect->Owner();
                // With the default scales, c = 0.5 gives 0.1 + 0.8 * 0.5 = 0.5. At c = 1 the scale
                // is 0.9, and the end of Animate then snaps it to 1.
                o->SetLocalScale(popOutScale + (popInScale - popOutScale) * c);
                // Uses t rather than the curved value, so the spin is even; two whole turns bring
                // it back to endRotation at both ends.
                o->SetLocalRotation(endRotation * math::AngleAxis(t * 720.0f, Axis::Forward));
            }
            break;
    }
}

void UITransition::ApplyHidden() {
    if (transition == Transition::Fade) {
        if (fadeImage) fadeImage->color.a = 0;
    } else if (thisRect) {
        thisRect->Owner()->SetLocalScale(Vec3(0));
        if (transition == Transition::SpinPop) thisRect->Owner()->SetLocalRotation(endRotation);
    }
}

void UITransition::ApplyShownAtOnce(float alpha) {
    if (transition == Transition::Fade) {
        if (fadeImage) fadeImage->color.a = alpha;
    } else if (thisRect) {
        thisRect->Owner()->SetLocalScale(Vec3(1));
        if (transition == Transition::SpinPop) thisRect->Owner()->SetLocalRotation(endRotation);
    }
}

void UITransition::ShowChildren(bool reportMissing) {
    for (const Ref<UITransition>& child : childTransitions) {
        if (UITransition* c = child.Get())
            c->ShowUIElement();
        else if (reportMissing)
            Log::Warning("{} Child Transition Missing", Owner()->Name());
    }
}

Sequence UITransition::Animate() {
    inProgress = true;
    // This run's direction, copied so that a later change of `show` can be noticed.
    const bool showing = show;
    if (showing) {
        float waited = 0;
        while (waited < startDelay - kArrival) {
            co_await Wait::NextFrame();
            if (!show) {
                StartSequence(Animate());
                co_return;
            }
            waited += Time::UnscaledDeltaTime();
        }
        if (!waitBeforeChildrenShow) ShowChildren(false);
    } else {
        // Inactive children are already hidden, so they are passed over.
        for (const Ref<UITransition>& child : childTransitions)
            if (UITransition* c = child.Get(); c && c->Owner()->ActiveInHierarchy()) c->HideUIElement();
        if (waitAfterChildrenHide) {
            // When waiting for children the hide total is their longest plus transitionTime, so
            // this leaves the children's part: 1.5 - 0.5 = 1.0.
            const float share = TotalTransitionTime(false) - transitionTime;
            float waited = 0;
            while (waited < share - kArrival) {
                co_await Wait::NextFrame();
                if (show) {
                    StartSequence(Animate());
                    co_return;
                }
                waited += Time::UnscaledDeltaTime();
            }
        }
    }

    // A transitionTime of 0 skips the division below and goes straight to the end state.
    if (transitionTime > 0) {
        // Finishes on the frame the timer reaches its end, so the reported total is the real one.
        while (true) {
            timer = math::Clamp(timer, 0, transitionTime);
            ApplyLook(timer / transitionTime);
            if (showing ? timer >= transitionTime - kArrival : timer <= kArrival) break;
            co_await Wait::NextFrame();
            if (show != showing) {
                StartSequence(Animate());
                co_return;
            }
            timer += showing ? Time::UnscaledDeltaTime() : -Time::UnscaledDeltaTime();
        }
    }

    inProgress = false;
    timer = math::Clamp(timer, 0, transitionTime);
    if (showing) {
        // A fade rests at the curve's end value, so a curve that ends at 0.8 doesn't jump to full
        // alpha on the last frame.
        if (transition == Transition::Fade)
            ApplyShownAtOnce(alphaTarget * transitionCurve.Evaluate(1));
        else
            ApplyShownAtOnce(alphaTarget);
        if (waitBeforeChildrenShow) ShowChildren(true);
    } else {
        ApplyHidden();
        // Comes last, since OnDisable then resets the run-time state.
        Owner()->SetActive(false);
    }
}

}  // namespace zv
