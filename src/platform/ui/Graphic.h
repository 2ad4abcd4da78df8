#pragma once

#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace zv {

class Canvas;
class RectTransform;

// Something an interface draws in its rectangle: the base of images and texts. Its object gets a
// rectangle on creation if it has none (code that sets up its own adds the RectTransform first).
class Graphic : public Component {
    ZV_COMPONENT(Graphic)
public:
    Color color = Color::White();
    // Hit by the interface ray cast (so it blocks what is under it and can press a button).
    bool raycastTarget = true;

    void Awake() override;

    RectTransform* Rect() const;
    // The nearest canvas at or above this object.
    Canvas* GetCanvas() const;

    // A multiplier set by controls (a button's colour tint), kept apart from the designer's colour so
    // code that fades `color` and a button tinting the same picture do not overwrite each other.
    const Color& Tint() const { return tint; }
    void SetTint(const Color& value) { tint = value; }
    // What the backend draws with: colour x tint, alpha also times the canvas groups' alpha.
    Color DrawColor() const { return Modulate(color); }
    Color Modulate(const Color& base) const;

    // Whether a screen point lands on this graphic for the interface ray cast: its whole rectangle
    // counts, fill or transparency aside (an invisible picture is a common click catcher).
    virtual bool RaycastHit(Vec2 screenPoint) const;

    static void DescribeFields(FieldTable<Graphic>& t);

private:
    Color tint = Color::White();
};

}  // namespace zv
