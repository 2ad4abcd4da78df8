#pragma once

#include "platform/data/Asset.h"
#include "platform/data/EnumNames.h"
#include "platform/data/FieldTable.h"
#include "platform/engine/Math.h"
#include "platform/render/MaterialPropertyBlock.h"
#include "platform/render/Texture.h"

#include <memory>
#include <string>
#include <string_view>

namespace zv {

// How a surface is shaded, plus its values. The well-known properties have fields ("_Color" is
// `color`, "_EmissionColor" `emission`, "_MainTex" `mainTexture` with `textureScale` and
// `textureOffset`); every other property lives in `properties`. Setting a property by id on a
// Material changes it for every renderer that shares it; per-renderer changes go through the
// renderer's own property block (Renderer::Properties).
//
// content/materials/NAME.json:
//   {"shader": "Lit", "color": [1, 0, 0], "emission": [0, 0, 0], "mainTexture": "checker",
//    "textureScale": [2, 2], "textureOffset": [0, 0], "renderQueue": -1,
//    "floats": {"_Show": 0.5}, "colors": {"_Tint": [1, 1, 1]}, "vectors": {"_StartPoint": [0, 0, 0, 0]},
//    "textures": {"_Noise": "noise"}, "textureScales": {"_Noise": [4, 1]}}
class Material : public Asset {
public:
    static constexpr const char* kAssetKind = "material";

    enum class Shader { Lit, Unlit, LitTransparent, UnlitTransparent, Additive };

    // Draw order buckets, lowest first. Above kTransparentAbove a material is drawn in the
    // transparent pass, sorted back to front.
    struct Queue {
        static constexpr int Geometry = 2000;
        static constexpr int AlphaTest = 2450;
        static constexpr int Transparent = 3000;
        static constexpr int Overlay = 4000;
        static constexpr int kTransparentAbove = 2500;
    };

    struct Ids {
        static constexpr int Color = MaterialPropertyHash("_Color");
        static constexpr int Emission = MaterialPropertyHash("_EmissionColor");
        static constexpr int MainTex = MaterialPropertyHash("_MainTex");
    };

    Shader shader = Shader::Lit;
    zv::Color color = zv::Color::White();
    zv::Color emission = zv::Color::Black();
    AssetRef<Texture> mainTexture;
    Vec2 textureScale{1, 1};
    Vec2 textureOffset{0, 0};
    // -1 takes the shader's own queue.
    int renderQueue = -1;
    MaterialPropertyBlock properties;

    static void DescribeFields(FieldTable<Material>& t);

    // The id of a property name. Two names that hash alike are reported once as an error.
    static int PropertyId(std::string_view name);
    // The name an id was made from, when it went through PropertyId or a material file.
    static std::string PropertyName(int id);
    // A plain white lit material, drawn where a renderer has no material for a slot.
    static std::shared_ptr<const Material> Default();

    int RenderQueue() const;
    bool IsTransparent() const { return RenderQueue() > Queue::kTransparentAbove; }

    void SetFloat(int id, float v) { properties.SetFloat(id, v); }
    void SetColor(int id, const zv::Color& c);
    void SetVector(int id, const Vec4& v) { properties.SetVector(id, v); }
    void SetTexture(int id, AssetRef<Texture> texture);
    void SetTextureScale(int id, const Vec2& s);
    void SetTextureOffset(int id, const Vec2& o);
    // Missing properties read as zero (colours as clear, textures as none, scales as 1).
    float GetFloat(int id) const;
    zv::Color GetColor(int id) const;
    Vec4 GetVector(int id) const;
    AssetRef<Texture> GetTexture(int id) const;
    Vec2 GetTextureScale(int id) const;
    Vec2 GetTextureOffset(int id) const;
    bool HasProperty(int id) const;

    // Writes every value of the block over this material's (overrides win).
    void Apply(const MaterialPropertyBlock& overrides);

    static std::shared_ptr<Material> FromJsonText(const std::string& text, const std::string& label,
                                                  std::string& error);
    static std::shared_ptr<Material> LoadFile(const std::string& path, std::string& error);
};

}  // namespace zv

ZV_ENUM_NAMES(zv::Material::Shader, "Lit", "Unlit", "LitTransparent", "UnlitTransparent", "Additive");
