#pragma once

#include "platform/data/Asset.h"
#include "platform/data/FieldTable.h"
#include "platform/engine/Math.h"
#include "platform/ui/UiRect.h"

#include <memory>
#include <string>

namespace zv {

// A picture: a rectangle of a texture, with the borders that stay unstretched when it is drawn
// sliced. Read from content/sprites/<name>.json:
//   {"texture": "hud_atlas", "rect": [x, y, width, height], "border": [left, bottom, right, top]}
// in texture pixels from the texture's lower-left corner; "border" may be left out. One texture
// pixel is one canvas unit.
class Sprite : public Asset {
public:
    static constexpr const char* kAssetKind = "sprite";
    // The plain white picture that an image without a sprite draws; the backend makes its texture.
    static constexpr const char* kWhiteName = "white";
    static constexpr const char* kWhiteTexture = "white";

    std::string texture;
    Vec4 rect{0, 0, 0, 0};
    Vec4 border{0, 0, 0, 0};

    UiRect PixelRect() const { return {rect.x, rect.y, rect.z, rect.w}; }
    bool HasBorder() const { return border != Vec4(0, 0, 0, 0); }

    static std::shared_ptr<Sprite> White();
    // Null with `error` naming the file, the field and what is wrong.
    static std::shared_ptr<Sprite> FromText(const std::string& name, const std::string& text, const std::string& label,
                                            std::string& error);
    static std::shared_ptr<Asset> LoadFile(const std::string& path, std::string& error);

    static void DescribeFields(FieldTable<Sprite>& t);
};

}  // namespace zv
