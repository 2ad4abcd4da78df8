#pragma once

#include "platform/data/Asset.h"
#include "platform/data/EnumNames.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

namespace zv {

// A picture in a rectangle: stretched (simple), nine-sliced by the sprite's borders (sliced), or
// partly drawn (filled) as a bar or a clock sweep. `IsFilledAt` is the one definition of which part
// a fill covers, shared by the game's tests and the backend's drawing.
class Image : public Graphic {
    ZV_COMPONENT(Image)
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Values of `fillOrigin`, per fill method.
    enum class OriginHorizontal { Left, Right };
    enum class OriginVertical { Bottom, Top };
    enum class Origin360 { Bottom, Right, Top, Left };

    // Empty draws the white sprite.
    AssetRef<Sprite> sprite;
    Type imageType = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    // Radial sweeps only: clockwise as seen on the screen.
    bool fillClockwise = true;
    float fillAmount = 1;

    void Awake() override;

    const Sprite& SpriteOrWhite() const;
    void SetFillAmount(float amount) { fillAmount = math::Clamp01(amount); }

    // A point given as a fraction of the rectangle (0..1 on each axis): is it drawn? Outside the
    // rectangle nothing is; simple and sliced images cover all of it.
    bool IsFilledAt(Vec2 normalized) const;
    bool IsFilledAtScreenPoint(Vec2 screenPoint) const;
    // The fill rule itself. A bar covers the part of the rectangle within `amount` of its origin
    // edge; a sweep covers the points whose angle about the centre, measured from the origin side in
    // the sweep's direction, is below amount x 360 degrees. 0 covers nothing, 1 everything.
    static bool FillCovers(FillMethod method, int origin, bool clockwise, float amount, Vec2 normalized);
    static int OriginCount(FillMethod method);

    static void DescribeFields(FieldTable<Image>& t);
};

}  // namespace zv

ZV_ENUM_NAMES(zv::Image::Type, "Simple", "Sliced", "Filled");
ZV_ENUM_NAMES(zv::Image::FillMethod, "Horizontal", "Vertical", "Radial360");
