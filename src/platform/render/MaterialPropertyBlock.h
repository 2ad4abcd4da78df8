#pragma once

#include "platform/data/Asset.h"
#include "platform/engine/Math.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace zv {

class Texture;

// FNV-1a of the property name: a stable id, computed once by whoever uses the property often.
constexpr int MaterialPropertyHash(std::string_view name) {
    uint32_t h = 2166136261u;
    for (char c : name) {
        h ^= static_cast<uint8_t>(c);
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

// Material values keyed by property id. A material keeps its extra properties in one; a renderer
// keeps one per material slot as its own instance overrides, so a colour set on one renderer
// never reaches another renderer that shares the material.
class MaterialPropertyBlock {
public:
    enum class Type { Float, Color, Vector, Texture, TextureScale, TextureOffset };

    struct Entry {
        int id = 0;
        Type type = Type::Float;
        Vec4 value{0, 0, 0, 0};  // a float in x, a colour as rgba, a scale or offset in xy
        AssetRef<zv::Texture> texture;
    };

    void SetFloat(int id, float v) { Set(id, Type::Float, {v, 0, 0, 0}); }
    void SetColor(int id, const Color& c) { Set(id, Type::Color, {c.r, c.g, c.b, c.a}); }
    void SetVector(int id, const Vec4& v) { Set(id, Type::Vector, v); }
    void SetTexture(int id, AssetRef<zv::Texture> texture);
    void SetTextureScale(int id, const Vec2& s) { Set(id, Type::TextureScale, {s.x, s.y, 0, 0}); }
    void SetTextureOffset(int id, const Vec2& o) { Set(id, Type::TextureOffset, {o.x, o.y, 0, 0}); }

    bool TryGetFloat(int id, float& out) const;
    bool TryGetColor(int id, Color& out) const;
    bool TryGetVector(int id, Vec4& out) const;
    bool TryGetTexture(int id, AssetRef<zv::Texture>& out) const;
    bool TryGetTextureScale(int id, Vec2& out) const;
    bool TryGetTextureOffset(int id, Vec2& out) const;

    bool Has(int id, Type type) const { return Find(id, type) != nullptr; }
    bool HasAny(int id) const;
    bool Empty() const { return entries.empty(); }
    void Clear() { entries.clear(); }
    const std::vector<Entry>& Entries() const { return entries; }
    const Entry* Find(int id, Type type) const;

private:
    Entry& Set(int id, Type type, const Vec4& value);

    std::vector<Entry> entries;
};

}  // namespace zv
