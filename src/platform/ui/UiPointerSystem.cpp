/*
 * Turns pointer input into button clicks, once per PreUpdate. A press remembers the button under
 * the pointer, holding tracks the hovered one, and a release clicks only if it lands on the
 * remembered button.
 */
#include "platform/ui/UiPointerSystem.h"

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/GraphicRaycaster.h"

namespace zv {

UiPointerSystem& UiPointerSystem::Instance() {
    static UiPointerSystem system;
    return system;
}

void UiPointerSystem::Attach(Engine& engine) { engine.AddSystem(&Instance()); }

Button* UiPointerSystem::ButtonAt(Vec2 screenPoint) {
    thread_local std::vector<GraphicRaycaster::Result> hits;
    GraphicRaycaster::RaycastAll(screenPoint, hits);
    if (hits.empty()) return nullptr;
    // Only the topmost hit counts, so a graphic with no usable button at or above it blocks
    // buttons underneath. Climbing the parents lets a label inside a button press it.
    for (SceneObject* o = hits.front().graphic->Owner(); o; o = o->Parent())
        for (const auto& c : o->Components())
            if (auto* b = dynamic_cast<Button*>(c.get()); b && !b->IsDestroying() && b->IsActiveAndEnabled()) return b;
    return nullptr;
}

void UiPointerSystem::PreUpdate(float) {
    const Vec2 at = Input::PointerPosition();
    if (Input::PointerDown()) {
        Button* b = ButtonAt(at);
        pressed.Reset(b && b->IsInteractable() ? b : nullptr);
    }
    if (Input::PointerHeld()) {
        hovered.Reset(ButtonAt(at));
        return;
    }
    if (Input::PointerUp()) {
        Button* b = pressed.Get();
        // Both are cleared before Click, so code run by the click no longer finds the button
        // pressed or hovered.
        pressed.Reset();
        hovered.Reset();
        if (b && b == ButtonAt(at)) b->Click();
        return;
    }
    pressed.Reset();
    hovered.Reset();
}

}  // namespace zv
