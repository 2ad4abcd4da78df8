/*
 * Runs one press at a time through PreUpdate, which tests down, held, up and idle in that order.
 * The down case does not return, so a press also sets the hover in the frame it starts. Anything
 * but a held pointer ends with both references empty.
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
    auto hits = GraphicRaycaster::RaycastAll(screenPoint);
    if (hits.empty()) return nullptr;
    for (SceneObject* o = hits.front().graphic->Owner(); o; o = o->Parent())
        for (Button* b : o->GetComponents<Button>())
            if (b->IsActiveAndEnabled()) return b;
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
        pressed.Reset();
        hovered.Reset();
        // Both references are already cleared here, so code run by Click sees no held press. A
        // release over another button clicks neither.
        if (b && b == ButtonAt(at)) b->Click();
        return;
    }
    pressed.Reset();
    hovered.Reset();
}

}  // namespace zv
