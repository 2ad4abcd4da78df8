/*
 * Stores material values in a flat list keyed by id and type together, searched from the front.
 * The setters go through Set, which overwrites the matching entry or appends one, so a pair occurs
 * at most once and Find can stop at its first hit. The TryGet methods unpack the entry and leave
 * out untouched when nothing matches.
 */
#include "platform/render/MaterialPropertyBlock.h"

#include "platform/render/Texture.h"

namespace zv {

const MaterialPropertyBlock::Entry* MaterialPropertyBlock::Find(int id, Type type) const {
    for (const Entry& e : entries)
        if (e.id == id && e.type == type) return &e;
    return nullptr;
}

// A Float and a Vector entry may share an id, so this ignores the type that Find insists on.
bool MaterialPropertyBlock::HasAny(int id) const {
    for (const Entry& e : entries)
        if (e.id == id) return true;
    return false;
}

MaterialPropertyBlock::Entry& MaterialPropertyBlock::Set(int id, Type type, const Vec4& value) {
    for (Entry& e : entries)
        if (e.id == id && e.type == type) {
            e.value = value;
            return e;
        }
    entries.push_back({id, type, value, {}});
    // Points into the vector, so a later append can leave the reference dangling; use it at once.
    return entries.back();
}

void MaterialPropertyBlock::SetTexture(int id, AssetRef<zv::Texture> texture) {
    // The zero vector is only filler. An empty reference still makes an entry, so TryGetTexture
    // then returns true.
    Set(id, Type::Texture, Vec4(0.0f)).texture = std::move(texture);
}

bool MaterialPropertyBlock::TryGetFloat(int id, float& out) const {
    const Entry* e = Find(id, Type::Float);
    if (e) out = e->value.x;
    return e != nullptr;
}

bool MaterialPropertyBlock::TryGetColor(int id, Color& out) const {
    const Entry* e = Find(id, Type::Color);
    if (e) out = {e->value.x, e->value.y, e->value.z, e->value.w};
    return e != nullptr;
}

bool MaterialPropertyBlock::TryGetVector(int id, Vec4& out) const {
    const Entry* e = Find(id, Type::Vector);
    if (e) out = e->value;
    return e != nullptr;
}

bool MaterialPropertyBlock::TryGetTexture(int id, AssetRef<zv::Texture>& out) const {
    const Entry* e = Find(id, Type::Texture);
    if (e) out = e->texture;
    return e != nullptr;
}

bool MaterialPropertyBlock::TryGetTextureScale(int id, Vec2& out) const {
    const Entry* e = Find(id, Type::TextureScale);
    if (e) out = {e->value.x, e->value.y};
    return e != nullptr;
}

bool MaterialPropertyBlock::TryGetTextureOffset(int id, Vec2& out) const {
    const Entry* e = Find(id, Type::TextureOffset);
    if (e) out = {e->value.x, e->value.y};
    return e != nullptr;
}

}  // namespace zv
