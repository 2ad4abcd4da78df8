/*
 * Builds sprites from JSON text or files and supplies the shared white one. Loading a file reads
 * its text, derives the sprite's name from the path and hands both to the text parser, which fills
 * the fields and then checks that they make sense together. Failure at any stage yields null.
 */
#include "platform/ui/Sprite.h"

#include "platform/data/Fields.h"
#include "platform/data/SceneLoader.h"

#include <fmt/core.h>

namespace zv {

void Sprite::DescribeFields(FieldTable<Sprite>& t) {
    t.Add("texture", &Sprite::texture).Add("rect", &Sprite::rect).Add("border", &Sprite::border);
}

std::shared_ptr<Sprite> Sprite::White() {
    // Built on the first call and shared by every caller, so a change made through the returned
    // pointer shows wherever the white sprite is used.
    static const std::shared_ptr<Sprite> white = [] {
        auto s = std::make_shared<Sprite>();
        s->SetName(kWhiteName);
        s->texture = kWhiteTexture;
        s->rect = {0, 0, 4, 4};
        return s;
    }();
    return white;
}

std::shared_ptr<Sprite> Sprite::FromText(const std::string& name, const std::string& text, const std::string& label,
                                         std::string& error) {
    Json j;
    if (!SceneLoader::ParseJson(text, label, j, error)) return nullptr;
    auto sprite = std::make_shared<Sprite>();
    sprite->SetName(name);
    ReadContext ctx(label, &AssetDatabase::Instance());
    if (!FieldCodec<Sprite>::Read(*sprite, j, ctx)) {
        error = ctx.Errors().empty() ? label + ": could not be read" : ctx.Errors().front();
        return nullptr;
    }
    const Vec4& r = sprite->rect;
    const Vec4& b = sprite->border;
    // Only the first problem found is reported. In `rect`, z and w are width and height; in
    // `border`, opposite sides are added, so left 20 and right 16 do not fit a rect 32 wide.
    if (sprite->texture.empty()) {
        error = label + ": texture: missing (the name of the texture the sprite is cut from)";
    } else if (!j.contains("rect")) {
        error = label + ": rect: missing ([x, y, width, height] in texture pixels)";
    } else if (!(r.z > 0 && r.w > 0) || r.x < 0 || r.y < 0) {
        error = fmt::format("{0}: rect: [{1}, {2}, {3}, {4}] needs x and y of 0 or more and a width and height above 0",
                            label, r.x, r.y, r.z, r.w);
    } else if (b.x < 0 || b.y < 0 || b.z < 0 || b.w < 0 || b.x + b.z > r.z || b.y + b.w > r.w) {
        error = fmt::format("{0}: border: [{1}, {2}, {3}, {4}] must be 0 or more and fit the {5} x {6} rect", label,
                            b.x, b.y, b.z, b.w, r.z, r.w);
    }
    // The checks above signal failure only through `error`, so any text in it at this point means
    // null.
    if (!error.empty()) return nullptr;
    return sprite;
}

std::shared_ptr<Asset> Sprite::LoadFile(const std::string& path, std::string& error) {
    std::string text;
    if (!SceneLoader::ReadFile(path, text, error)) return nullptr;
    // Without a slash, npos + 1 wraps to 0 and the whole path is kept. Only the last extension is
    // cut: "a/b.c.json" becomes "b.c".
    std::string name = path.substr(path.find_last_of('/') + 1);
    name = name.substr(0, name.rfind('.'));
    return FromText(name, text, path, error);
}

}  // namespace zv
