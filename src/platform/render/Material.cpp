/*
 * Stores a material's values, reads them from JSON and resolves its draw queue. Setters and
 * getters taking an id send the well-known properties to their own fields and the rest to the
 * `properties` block; Apply and the JSON property maps go through the same setters, so a value
 * lands in the same place whichever way it arrives. Names become ids through PropertyId, which
 * also records them in a table shared by all materials for looking names up again.
 */
#include "platform/render/Material.h"

#include "platform/data/Fields.h"
#include "platform/data/SceneLoader.h"
#include "platform/engine/Log.h"

#include <unordered_map>

namespace zv {
namespace {

// Starts with the well-known names, so PropertyName can answer for them before PropertyId has seen
// them. Being a local static, the table is built on first use.
std::unordered_map<int, std::string>& PropertyNames() {
    static std::unordered_map<int, std::string> names = {{Material::Ids::Color, "_Color"},
                                                         {Material::Ids::Emission, "_EmissionColor"},
                                                         {Material::Ids::MainTex, "_MainTex"}};
    return names;
}

}  // namespace

// `properties` isn't in this table; FromJsonText fills it from the separate maps such as "floats"
// and "colors".
void Material::DescribeFields(FieldTable<Material>& t) {
    t.Add("shader", &Material::shader)
        .Add("color", &Material::color)
        .Add("emission", &Material::emission)
        .Add("mainTexture", &Material::mainTexture)
        .Add("textureScale", &Material::textureScale)
        .Add("textureOffset", &Material::textureOffset)
        .Add("renderQueue", &Material::renderQueue);
}

int Material::PropertyId(std::string_view name) {
    int id = MaterialPropertyHash(name);
    // try_emplace leaves an existing entry alone, so the first name to claim an id keeps it. On a
    // clash the id is still returned, and both names then address the same value.
    auto [it, added] = PropertyNames().try_emplace(id, name);
    if (!added && it->second != name)
        Log::Error("Material properties '{0}' and '{1}' have the same id {2}; rename one", it->second, name, id);
    return id;
}

// An id that was never recorded gives an empty string.
std::string Material::PropertyName(int id) {
    auto it = PropertyNames().find(id);
    return it == PropertyNames().end() ? std::string() : it->second;
}

std::shared_ptr<const Material> Material::Default() {
    // Built once and shared by every caller, hence const: a change would show wherever the default
    // is drawn.
    static const std::shared_ptr<const Material> material = [] {
        auto m = std::make_shared<Material>();
        m->SetName("Default");
        return m;
    }();
    return material;
}

int Material::RenderQueue() const {
    // Any value from 0 up overrides the shader's queue, and with it the pass: a Lit material set
    // to 2600 is above kTransparentAbove (2500), so IsTransparent() is true.
    if (renderQueue >= 0) return renderQueue;
    switch (shader) {
        case Shader::Lit:
        case Shader::Unlit:
            return Queue::Geometry;
        case Shader::LitTransparent:
        case Shader::UnlitTransparent:
        case Shader::Additive:
            return Queue::Transparent;
    }
    return Queue::Geometry;
}

// Colour and emission must go to their fields, because GetColor reads those ids from the fields
// and never looks in the block.
void Material::SetColor(int id, const zv::Color& c) {
    if (id == Ids::Color)
        color = c;
    else if (id == Ids::Emission)
        emission = c;
    else
        properties.SetColor(id, c);
}

void Material::SetTexture(int id, AssetRef<Texture> texture) {
    if (id == Ids::MainTex)
        mainTexture = std::move(texture);
    else
        properties.SetTexture(id, std::move(texture));
}

// Only the main texture's scale has a field; other textures keep theirs in the block under the
// texture's own id, told apart by entry type.
void Material::SetTextureScale(int id, const Vec2& s) {
    if (id == Ids::MainTex)
        textureScale = s;
    else
        properties.SetTextureScale(id, s);
}

void Material::SetTextureOffset(int id, const Vec2& o) {
    if (id == Ids::MainTex)
        textureOffset = o;
    else
        properties.SetTextureOffset(id, o);
}

float Material::GetFloat(int id) const {
    // The lookup's result is ignored: v starts as the answer for a missing property. The getters
    // below work the same way.
    float v = 0;
    properties.TryGetFloat(id, v);
    return v;
}

zv::Color Material::GetColor(int id) const {
    if (id == Ids::Color) return color;
    if (id == Ids::Emission) return emission;
    zv::Color c = zv::Color::Clear();
    properties.TryGetColor(id, c);
    return c;
}

Vec4 Material::GetVector(int id) const {
    Vec4 v{0.0f};
    properties.TryGetVector(id, v);
    return v;
}

AssetRef<Texture> Material::GetTexture(int id) const {
    if (id == Ids::MainTex) return mainTexture;
    AssetRef<Texture> t;
    properties.TryGetTexture(id, t);
    return t;
}

Vec2 Material::GetTextureScale(int id) const {
    if (id == Ids::MainTex) return textureScale;
    // The fallback is 1, not 0, since a zero scale would collapse the texture to a single point.
    Vec2 s{1, 1};
    properties.TryGetTextureScale(id, s);
    return s;
}

Vec2 Material::GetTextureOffset(int id) const {
    if (id == Ids::MainTex) return textureOffset;
    Vec2 o{0, 0};
    properties.TryGetTextureOffset(id, o);
    return o;
}

// The three well-known ids count as present even if they were never set, because their fields
// exist on every material.
bool Material::HasProperty(int id) const {
    return id == Ids::Color || id == Ids::Emission || id == Ids::MainTex || properties.HasAny(id);
}

// Properties the block doesn't mention keep their values. An entry for "_Color" changes the
// `color` field, while one for "_Tint" goes into `properties`.
void Material::Apply(const MaterialPropertyBlock& overrides) {
    using Type = MaterialPropertyBlock::Type;
    for (const auto& e : overrides.Entries()) {
        switch (e.type) {
            case Type::Float:
                SetFloat(e.id, e.value.x);
                break;
            case Type::Color:
                // Entries hold every non-texture value in a Vec4, so the type decides how many
                // components count and what they mean.
                SetColor(e.id, {e.value.x, e.value.y, e.value.z, e.value.w});
                break;
            case Type::Vector:
                SetVector(e.id, e.value);
                break;
            case Type::Texture:
                SetTexture(e.id, e.texture);
                break;
            case Type::TextureScale:
                SetTextureScale(e.id, {e.value.x, e.value.y});
                break;
            case Type::TextureOffset:
                SetTextureOffset(e.id, {e.value.x, e.value.y});
                break;
        }
    }
}

namespace {

// One "name": value map of the file, each value read by the codec and stored by id.
template <typename V, typename Store>
void ReadPropertyMap(const Json& doc, const char* key, ReadContext& ctx, Store store) {
    FieldPathScope at(ctx, key);
    const Json& map = doc[key];
    // The error is recorded in ctx and not returned; FromJsonText checks for it once the whole
    // document has been read.
    if (!map.is_object()) {
        ctx.Error(ExpectedGot("an object of \"_Property\": value", map));
        return;
    }
    for (auto it = map.begin(); it != map.end(); ++it) {
        FieldPathScope name(ctx, it.key());
        V v{};
        // A value that fails to read is not stored, and the loop goes on to the next. Going
        // through PropertyId records the name, so PropertyName can find it later.
        if (FieldCodec<V>::Read(v, it.value(), ctx)) store(Material::PropertyId(it.key()), v);
    }
}

}  // namespace

// Returns null with `error` set if the text doesn't parse, isn't an object, or has an unknown or
// unreadable field. Fields left out keep the defaults of a new Material.
std::shared_ptr<Material> Material::FromJsonText(const std::string& text, const std::string& label,
                                                 std::string& error) {
    Json doc;
    if (!SceneLoader::ParseJson(text, label, doc, error)) return nullptr;
    if (!doc.is_object()) {
        error = label + ": a material file is an object of fields, got " + DescribeJson(doc);
        return nullptr;
    }
    ReadContext ctx(label, &AssetDatabase::Instance());
    auto m = std::make_shared<Material>();
    FieldTable<Material> table;
    DescribeFields(table);
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const std::string& k = it.key();
        Material& mat = *m;
        // Described fields are tried first, then the property maps. "color" and a "_Color" inside
        // "colors" write the same field, so whichever the loop reaches later wins.
        if (const auto* e = table.Find(k))
            e->read(mat, it.value(), ctx);
        else if (k == "floats")
            ReadPropertyMap<float>(doc, "floats", ctx, [&](int id, float v) { mat.SetFloat(id, v); });
        else if (k == "colors")
            ReadPropertyMap<zv::Color>(doc, "colors", ctx, [&](int id, const zv::Color& v) { mat.SetColor(id, v); });
        else if (k == "vectors")
            ReadPropertyMap<Vec4>(doc, "vectors", ctx, [&](int id, const Vec4& v) { mat.SetVector(id, v); });
        else if (k == "textures")
            ReadPropertyMap<AssetRef<Texture>>(doc, "textures", ctx,
                                               [&](int id, const AssetRef<Texture>& v) { mat.SetTexture(id, v); });
        else if (k == "textureScales")
            ReadPropertyMap<Vec2>(doc, "textureScales", ctx,
                                  [&](int id, const Vec2& v) { mat.SetTextureScale(id, v); });
        else if (k == "textureOffsets")
            ReadPropertyMap<Vec2>(doc, "textureOffsets", ctx,
                                  [&](int id, const Vec2& v) { mat.SetTextureOffset(id, v); });
        else
            ctx.Error("unknown field '" + k + "'");
    }
    // One bad field rejects the whole material, so callers never get a half-read one. Only the
    // first error is passed on.
    if (ctx.Failed()) {
        error = ctx.Errors().front();
        return nullptr;
    }
    return m;
}

std::shared_ptr<Material> Material::LoadFile(const std::string& path, std::string& error) {
    std::string text;
    if (!SceneLoader::ReadFile(path, text, error)) return nullptr;
    // The path doubles as the label that starts the error messages.
    return FromJsonText(text, path, error);
}

}  // namespace zv
