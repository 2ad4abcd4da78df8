#pragma once

#include "platform/data/ComponentRegistry.h"
#include "platform/data/EnumNames.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/ui/ButtonOperations.h"

#include <string>
#include <vector>

namespace zv {

class Graphic;

// A pressable control. A tap clicks it when the press and the release both land on it while it is
// interactable; a click runs the bound operations of `onClick` in order, then `clicked`. Bindings
// are data, checked when the button is created:
//   "onClick": [{"target": "Canvas#UIControl", "method": "MakeDecision", "intArg": 1}]
// The target may also name just an object; the operation is then looked for on all its components.
class Button : public Component {
    ZV_COMPONENT(Button)
public:
    enum class Transition { None, ColorTint };
    enum class State { Normal, Highlighted, Pressed, Disabled };

    struct ColorBlock {
        Color normalColor = Color::White();
        Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
        Color pressedColor{0.78f, 0.78f, 0.78f, 1};
        Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
        const Color& For(State state) const;
        static void DescribeFields(FieldTable<ColorBlock>& t);
    };

    // One bound operation; the operation's signature picks which argument it receives.
    struct Call {
        Ref<Component> target;
        std::string method;
        int intArg = 0;
        bool boolArg = false;
        // Set once a problem with this call has been logged, so a broken binding is reported once.
        bool reported = false;
        static void DescribeFields(FieldTable<Call>& t);
    };

    bool interactable = true;
    // The picture that shows the state; the graphic on this object when left empty.
    Ref<Graphic> targetGraphic;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    std::vector<Call> onClick;
    // Code listeners, raised after the bound operations.
    Event<> clicked;

    void Awake() override;
    void Update() override;
    void OnDisable() override;

    // Interactable itself, active and enabled, and not locked by a canvas group.
    bool IsInteractable() const;
    State CurrentState() const;
    // Clicks exactly as a tap does; false (and nothing runs) when not interactable.
    bool Click();

    static void DescribeFields(FieldTable<Button>& t);

private:
    struct Bound {
        Component* target = nullptr;
        const ButtonOperations::Operation* operation = nullptr;
    };
    Bound Resolve(const Call& call) const;
    // Empty when the call can run, else what is wrong with it.
    std::string Problem(const Call& call, size_t index) const;
    void ApplyTint();
};

}  // namespace zv

ZV_ENUM_NAMES(zv::Button::Transition, "None", "ColorTint");
