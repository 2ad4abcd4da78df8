#pragma once

#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/ui/UiRect.h"

#include <array>

namespace zv {

// The rectangle of an interface element, laid out inside the rectangle of the nearest ancestor that
// has one. The anchors are fractions of the parent rectangle; the element's pivot sits at the anchor
// reference point (the anchors blended by the pivot) plus `anchoredPosition`, and its size is the
// anchor span plus `sizeDelta`. The owning object's local rotation and scale turn and scale the
// element about its pivot (a positive turn about z is anticlockwise on the screen); its local
// position is not used (the anchors place the element).
// A root canvas's rectangle is the whole screen in canvas units; an element outside any canvas is
// laid out against the screen in pixels. Units are canvas units; screen results are pixels from
// the bottom-left corner, y up.
class RectTransform : public Component {
    ZV_COMPONENT(RectTransform)
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};

    struct Layout {
        UiRect rect;          // in the element's own units, relative to its pivot
        Mat4 toScreen{1.0f};  // own units to screen pixels
    };

    void Awake() override;

    // Computed fresh on every call from the current hierarchy and screen size: nothing goes stale.
    Layout ComputeLayout() const;
    // The rectangle in own units, relative to the pivot (its lower-left corner is -pivot x size).
    UiRect Rect() const { return ComputeLayout().rect; }
    Vec2 Size() const { return ComputeLayout().rect.Size(); }
    // Bottom-left, top-left, top-right, bottom-right, in screen pixels, after rotation and scale.
    std::array<Vec2, 4> ScreenCorners() const;
    // The axis-aligned bounds of the corners, in screen pixels.
    UiRect ScreenRect() const;
    // A screen point in own units relative to the pivot; false when the element is scaled flat.
    bool ScreenPointToLocal(Vec2 screenPoint, Vec2& local) const;
    // A screen point as a fraction of the rectangle (0..1 inside it on each axis).
    bool ScreenPointToNormalized(Vec2 screenPoint, Vec2& normalized) const;
    bool ContainsScreenPoint(Vec2 screenPoint) const;
    // Sets `sizeDelta` so the rectangle takes this size with the current anchors.
    void SetSize(Vec2 size);

    // The nearest ancestor's rectangle, null at the top of a hierarchy.
    RectTransform* ParentRect() const;

    static void DescribeFields(FieldTable<RectTransform>& t);

private:
    static bool ToLocal(const Layout& layout, Vec2 screenPoint, Vec2& local);
};

}  // namespace zv
