/*
 * Shows a button's state as a tint on its graphic and turns a click into calls on components,
 * found by operation name. Awake tests each binding through Problem, which relies on the same
 * Resolve that Click uses, so a binding reported as good is one that Click could run at that
 * moment. The reported flag on each call is shared by Awake and Click and keeps a broken binding
 * to one log line. IsInteractable feeds both the tint and the click, so a button that looks
 * disabled also refuses clicks.
 */
#include "platform/ui/Button.h"

#include "platform/data/Fields.h"
#include "platform/engine/Log.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiPointerSystem.h"

#include <algorithm>

namespace zv {

void Button::ColorBlock::DescribeFields(FieldTable<ColorBlock>& t) {
    t.Add("normalColor", &ColorBlock::normalColor)
        .Add("highlightedColor", &ColorBlock::highlightedColor)
        .Add("pressedColor", &ColorBlock::pressedColor)
        .Add("disabledColor", &ColorBlock::disabledColor);
}

const Color& Button::ColorBlock::For(State state) const {
    switch (state) {
        case State::Highlighted:
            return highlightedColor;
        case State::Pressed:
            return pressedColor;
        case State::Disabled:
            return disabledColor;
        case State::Normal:
            break;
    }
    // Normal, and a value outside the enum, end up here, so there is a colour to return on each
    // path.
    return normalColor;
}

void Button::Call::DescribeFields(FieldTable<Call>& t) {
    t.Add("target", &Call::target)
        .Add("method", &Call::method)
        .Add("intArg", &Call::intArg)
        .Add("boolArg", &Call::boolArg);
}

void Button::DescribeFields(FieldTable<Button>& t) {
    t.Add("interactable", &Button::interactable)
        .Add("targetGraphic", &Button::targetGraphic)
        .Add("transition", &Button::transition)
        .Add("colors", &Button::colors)
        .Add("onClick", &Button::onClick);
}

void Button::Awake() {
    if (!targetGraphic) targetGraphic.Reset(GetComponent<Graphic>());
    for (size_t i = 0; i < onClick.size(); ++i) {
        std::string problem = Problem(onClick[i], i);
        if (problem.empty()) continue;
        Log::Error("{0}", problem);
        // Click still tries a marked binding each time; the mark silences the message, not the
        // call.
        onClick[i].reported = true;
    }
}

void Button::Update() { ApplyTint(); }

void Button::OnDisable() {
    // Sets the normal colour directly, because CurrentState reports Disabled for a button that is
    // not active and enabled.
    if (Graphic* g = targetGraphic.Get(); g && transition == Transition::ColorTint) g->SetTint(colors.normalColor);
}

bool Button::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && CanvasGroup::Resolve(Owner()).interactable;
}

Button::State Button::CurrentState() const {
    if (!IsInteractable()) return State::Disabled;
    const UiPointerSystem& pointer = UiPointerSystem::Instance();
    const bool over = pointer.HoveredButton() == this;
    // A held button shows Pressed only while the pointer is over it: dragging off gives Normal,
    // dragging back gives Pressed again.
    if (pointer.PressedButton() == this) return over ? State::Pressed : State::Normal;
    return over ? State::Highlighted : State::Normal;
}

void Button::ApplyTint() {
    if (transition != Transition::ColorTint) return;
    if (Graphic* g = targetGraphic.Get()) g->SetTint(colors.For(CurrentState()));
}

bool Button::Click() {
    if (!IsInteractable()) return false;
    // By index: an operation may add bindings to this very button.
    for (size_t i = 0; i < onClick.size(); ++i) {
        // Looked up afresh on each click, since the target may have gone or an operation been
        // added after Awake.
        Bound b = Resolve(onClick[i]);
        if (!b.operation) {
            if (!onClick[i].reported) {
                onClick[i].reported = true;
                Log::Error("{0}", Problem(onClick[i], i));
            }
            continue;
        }
        // The argument is copied out first, because an invoke that grows onClick can move its
        // elements.
        ButtonArgument arg{b.operation->argument, onClick[i].intArg, onClick[i].boolArg};
        b.operation->invoke(*b.target, arg);
    }
    clicked.Raise();
    return true;
}

// The named component is asked first, then the others on its object in order, and the first that
// offers the method wins. The returned target can therefore differ from call.target.
Button::Bound Button::Resolve(const Call& call) const {
    Component* target = call.target.Get();
    if (!target || call.method.empty()) return {};
    const ButtonOperations& ops = ButtonOperations::Instance();
    if (const auto* op = ops.Find(*target, call.method)) return {target, op};
    if (SceneObject* o = target->Owner())
        for (const auto& c : o->Components())
            if (const auto* op = ops.Find(*c, call.method)) return {c.get(), op};
    return {};
}

std::string Button::Problem(const Call& call, size_t index) const {
    const std::string where = fmt::format("Button {0}: onClick[{1}]", Owner() ? Owner()->Path() : "?", index);
    Component* target = call.target.Get();
    if (!target)
        return where + (call.target.WasSet() ? ": its target no longer exists"
                                             : " has no target (\"target\": \"Path#Component\")");
    if (call.method.empty()) return where + " names no operation (\"method\")";
    if (Resolve(call).operation) return {};
    std::vector<std::string> names;
    // Two components of one type offer the same names, so repeats are dropped while first-seen
    // order is kept.
    if (SceneObject* o = target->Owner())
        for (const auto& c : o->Components())
            for (auto& n : ButtonOperations::Instance().NamesFor(*c))
                if (std::find(names.begin(), names.end(), n) == names.end()) names.push_back(std::move(n));
    std::string known;
    for (const auto& n : names) known += (known.empty() ? "" : ", ") + n;
    return fmt::format("{0}: unknown operation '{1}' on {2}#{3} ({4})", where, call.method,
                       target->Owner() ? target->Owner()->Path() : "?", target->TypeName(),
                       known.empty() ? "it offers no button operations" : "it offers: " + known);
}

}  // namespace zv
