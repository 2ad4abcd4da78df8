#pragma once

#include "platform/engine/EngineSystem.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace zv {

class Button;
class Engine;

// Turns the primary pointer into button presses, before the frame's updates: a press on a button
// arms it, and the release clicks it when it lands on the same button and the button is still
// interactable. A press goes to the topmost graphic under the pointer and from there to the nearest
// active button at or above it; a graphic with no button above it swallows the press. One instance
// serves every engine; the first ray caster to be enabled attaches it to its engine.
class UiPointerSystem final : public EngineSystem {
public:
    static UiPointerSystem& Instance();
    static void Attach(Engine& engine);

    void PreUpdate(float deltaTime) override;

    // The button the held press started on, if the press is still held.
    Button* PressedButton() const { return pressed.Get(); }
    // The button under a held pointer.
    Button* HoveredButton() const { return hovered.Get(); }

    // The button that a press at this point would go to, or null.
    static Button* ButtonAt(Vec2 screenPoint);

private:
    Ref<Button> pressed;
    Ref<Button> hovered;
};

}  // namespace zv
