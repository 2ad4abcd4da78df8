/*
 * Decides which part of a picture's rectangle is drawn, and corrects unusable fill settings when
 * the component wakes. A screen point is first turned into a fraction of the rectangle, then
 * tested against the whole rectangle or, for filled images, against the fill rule. The fill fields
 * are public and can change after waking, so the fill rule copes with out-of-range values itself.
 */
#include "platform/ui/Image.h"

#include "platform/data/Fields.h"
#include "platform/engine/Log.h"
#include "platform/ui/RectTransform.h"

#include <cmath>

namespace zv {

void Image::DescribeFields(FieldTable<Image>& t) {
    t.Inherit<Graphic>();
    t.Add("sprite", &Image::sprite)
        .Add("imageType", &Image::imageType)
        .Add("fillMethod", &Image::fillMethod)
        .Add("fillOrigin", &Image::fillOrigin)
        .Add("fillClockwise", &Image::fillClockwise)
        .Add("fillAmount", &Image::fillAmount);
}

void Image::Awake() {
    Graphic::Awake();
    if (fillAmount < 0 || fillAmount > 1) {
        Log::Warning("Image {0}: fillAmount {1} is outside 0..1; clamped", Owner()->Path(), fillAmount);
        SetFillAmount(fillAmount);
    }
    // The valid range depends on the method: origin 3 exists for Radial360 but not for a bar,
    // which has only 0 and 1.
    if (fillOrigin < 0 || fillOrigin >= OriginCount(fillMethod)) {
        Log::Warning("Image {0}: fillOrigin {1} does not exist for {2} fills (0..{3}); using 0", Owner()->Path(),
                     fillOrigin, EnumNames<FillMethod>::names[static_cast<int>(fillMethod)],
                     OriginCount(fillMethod) - 1);
        fillOrigin = 0;
    }
}

const Sprite& Image::SpriteOrWhite() const { return sprite ? *sprite.Get() : *Sprite::White(); }

int Image::OriginCount(FillMethod method) { return method == FillMethod::Radial360 ? 4 : 2; }

bool Image::FillCovers(FillMethod method, int origin, bool clockwise, float amount, Vec2 uv) {
    // Written as a negated "inside" test so that NaN coordinates are rejected too; the amount test
    // below works the same way.
    if (!(uv.x >= 0 && uv.x <= 1 && uv.y >= 0 && uv.y <= 1)) return false;
    if (!(amount > 0)) return false;
    // Needed for the far edge: at amount 1 a bar's strict comparison would leave out uv.x = 1.
    if (amount >= 1) return true;
    if (origin < 0 || origin >= OriginCount(method)) origin = 0;
    switch (method) {
        case FillMethod::Horizontal:
            return (origin == 0 ? uv.x : 1 - uv.x) < amount;
        case FillMethod::Vertical:
            return (origin == 0 ? uv.y : 1 - uv.y) < amount;
        case FillMethod::Radial360: {
            const Vec2 d = uv - Vec2(0.5f, 0.5f);
            if (d.x == 0 && d.y == 0) return true;
            static constexpr Vec2 starts[] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
            const Vec2 s = starts[origin];
            // Anticlockwise angle from the origin side to the point, in [0, 360).
            float angle = std::atan2(s.x * d.y - s.y * d.x, s.x * d.x + s.y * d.y) * math::kRad2Deg;
            if (angle < 0) angle += 360;
            // Angle 0 is left alone: turned into 360 it would drop the origin line from every
            // clockwise sweep.
            if (clockwise && angle > 0) angle = 360 - angle;
            return angle < amount * 360;
        }
    }
    return false;
}

bool Image::IsFilledAt(Vec2 uv) const {
    if (imageType != Type::Filled) return uv.x >= 0 && uv.x <= 1 && uv.y >= 0 && uv.y <= 1;
    return FillCovers(fillMethod, fillOrigin, fillClockwise, fillAmount, uv);
}

bool Image::IsFilledAtScreenPoint(Vec2 screenPoint) const {
    const RectTransform* rect = Rect();
    Vec2 uv;
    return rect && rect->ScreenPointToNormalized(screenPoint, uv) && IsFilledAt(uv);
}

}  // namespace zv
