/*
 * Gives interface elements their rectangle, canvas lookup, drawing colour and hit test, working
 * out group alpha and layout afresh on each call.
 */
#include "platform/ui/Graphic.h"

#include "platform/data/Fields.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace zv {

void Graphic::DescribeFields(FieldTable<Graphic>& t) {
    t.Add("color", &Graphic::color).Add("raycastTarget", &Graphic::raycastTarget);
}

void Graphic::Awake() {
    if (!GetComponent<RectTransform>()) Owner()->AddComponent<RectTransform>();
}

RectTransform* Graphic::Rect() const { return GetComponent<RectTransform>(); }

Canvas* Graphic::GetCanvas() const { return Owner() ? Owner()->GetComponentInParent<Canvas>() : nullptr; }

Color Graphic::Modulate(const Color& base) const {
    const float groupAlpha = CanvasGroup::Resolve(Owner()).alpha;
    // Only alpha takes the group factor: a base alpha of 0.8, a tint alpha of 0.5 and groups at
    // 0.5 give 0.2.
    return {base.r * tint.r, base.g * tint.g, base.b * tint.b, base.a * tint.a * groupAlpha};
}

bool Graphic::RaycastHit(Vec2 screenPoint) const {
    const RectTransform* rect = Rect();
    return rect && rect->ContainsScreenPoint(screenPoint);
}

}  // namespace zv
