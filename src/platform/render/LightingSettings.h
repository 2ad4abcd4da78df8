#pragma once

#include "platform/data/ComponentRegistry.h"
#include "platform/data/EnumNames.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/render/RenderRegistry.h"

namespace zv {

// The scene's ambient light, fog and sky. The one in use is Current(): levels switch lighting
// by activating and deactivating the objects that carry it.
class LightingSettings : public Component {
    ZV_COMPONENT(LightingSettings)
public:
    enum class AmbientMode { Flat, Trilight };
    enum class FogMode { Linear, Exponential, ExponentialSquared };
    enum class SkyboxMode { Color, Gradient };

    // One look of the sky, switched in whole (a day sky for a night one).
    struct Sky {
        static constexpr const char* kTypeName = "Sky";
        SkyboxMode skybox = SkyboxMode::Gradient;
        zv::Color skyColor{0.19f, 0.3f, 0.47f, 1};
        zv::Color skyTopColor{0.25f, 0.45f, 0.8f, 1};
        zv::Color skyHorizonColor{0.75f, 0.85f, 0.95f, 1};
        zv::Color skyBottomColor{0.35f, 0.33f, 0.3f, 1};
        static void DescribeFields(FieldTable<Sky>& t);
    };

    AmbientMode ambientMode = AmbientMode::Flat;
    Color ambientColor{0.2f, 0.2f, 0.2f, 1};
    // Trilight: from above, from the sides, from below.
    Color ambientSkyColor{0.5f, 0.6f, 0.7f, 1};
    Color ambientEquatorColor{0.4f, 0.4f, 0.4f, 1};
    Color ambientGroundColor{0.2f, 0.18f, 0.15f, 1};

    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1};
    FogMode fogMode = FogMode::Linear;
    float fogStart = 0;
    float fogEnd = 300;
    float fogDensity = 0.01f;

    // Cameras that clear to the skybox show this.
    SkyboxMode skybox = SkyboxMode::Gradient;
    Color skyColor{0.19f, 0.3f, 0.47f, 1};
    Color skyTopColor{0.25f, 0.45f, 0.8f, 1};
    Color skyHorizonColor{0.75f, 0.85f, 0.95f, 1};
    Color skyBottomColor{0.35f, 0.33f, 0.3f, 1};

    static void DescribeFields(FieldTable<LightingSettings>& t);

    // Every field may change while the scene plays (a trigger blending evening in): the backend reads
    // them each frame.
    Sky GetSky() const;
    void SetSky(const Sky& sky);
    // The straight blend of two colours, t clamped to 0..1, each end exact.
    static zv::Color Blend(const zv::Color& a, const zv::Color& b, float t);

    // The first active, enabled settings in the loaded scenes; null when there are none (the
    // backend then uses a default of its own: flat ambient, no fog, the camera's clear colour).
    static LightingSettings* Current();

    // Reference formulas the backend's shaders follow.
    Color AmbientAt(const Vec3& normal) const;
    // 1 without fog, falling towards 0 where the fog colour takes over.
    float FogVisibility(float distance) const;
    Color SkyAt(const Vec3& direction) const;
    ~LightingSettings() override { RenderRegistry::Track(this, listed, false); }

private:
    friend class RenderRegistry;
    void OnAttached() final { RenderRegistry::Track(this, listed, true); }
    RenderRegistry::Entry listed;
};

}  // namespace zv

ZV_ENUM_NAMES(zv::LightingSettings::AmbientMode, "Flat", "Trilight");
ZV_ENUM_NAMES(zv::LightingSettings::FogMode, "Linear", "Exponential", "ExponentialSquared");
ZV_ENUM_NAMES(zv::LightingSettings::SkyboxMode, "Color", "Gradient");
