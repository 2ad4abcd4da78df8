/*
 * Works out the scene's ambient, fog and sky colours on the CPU. Current() picks the settings in
 * use from those registered with the engine's RenderRegistry, and AmbientAt, FogVisibility and
 * SkyAt then evaluate that object's fields without changing them. GetSky and SetSky copy the sky
 * fields out and in as one value, and the colour blending goes through Mix.
 */
#include "platform/render/LightingSettings.h"

#include "platform/data/Fields.h"
#include "platform/engine/Engine.h"

#include <cmath>

namespace zv {
namespace {

// Alpha is mixed like the other channels, and t outside 0..1 gives the nearer end instead of
// overshooting.
Color Mix(const Color& a, const Color& b, float t) {
    t = math::Clamp01(t);
    // Weighted so each end comes out exactly.
    const float u = 1 - t;
    return {a.r * u + b.r * t, a.g * u + b.g * t, a.b * u + b.b * t, a.a * u + b.a * t};
}

}  // namespace

void LightingSettings::Sky::DescribeFields(FieldTable<Sky>& t) {
    t.Add("skybox", &Sky::skybox)
        .Add("skyColor", &Sky::skyColor)
        .Add("skyTopColor", &Sky::skyTopColor)
        .Add("skyHorizonColor", &Sky::skyHorizonColor)
        .Add("skyBottomColor", &Sky::skyBottomColor);
}

LightingSettings::Sky LightingSettings::GetSky() const {
    // Filled by position, so the order must match Sky's declaration; the four colours share a
    // type, and a swap would still compile.
    return {skybox, skyColor, skyTopColor, skyHorizonColor, skyBottomColor};
}

// A member added to Sky must be copied here and in GetSky, or a switch of sky would leave it
// behind.
void LightingSettings::SetSky(const Sky& sky) {
    skybox = sky.skybox;
    skyColor = sky.skyColor;
    skyTopColor = sky.skyTopColor;
    skyHorizonColor = sky.skyHorizonColor;
    skyBottomColor = sky.skyBottomColor;
}

Color LightingSettings::Blend(const Color& a, const Color& b, float t) { return Mix(a, b, t); }

void LightingSettings::DescribeFields(FieldTable<LightingSettings>& t) {
    t.Add("ambientMode", &LightingSettings::ambientMode)
        .Add("ambientColor", &LightingSettings::ambientColor)
        .Add("ambientSkyColor", &LightingSettings::ambientSkyColor)
        .Add("ambientEquatorColor", &LightingSettings::ambientEquatorColor)
        .Add("ambientGroundColor", &LightingSettings::ambientGroundColor)
        .Add("fog", &LightingSettings::fog)
        .Add("fogColor", &LightingSettings::fogColor)
        .Add("fogMode", &LightingSettings::fogMode)
        .Add("fogStart", &LightingSettings::fogStart)
        .Add("fogEnd", &LightingSettings::fogEnd)
        .Add("fogDensity", &LightingSettings::fogDensity)
        .Add("skybox", &LightingSettings::skybox)
        .Add("skyColor", &LightingSettings::skyColor)
        .Add("skyTopColor", &LightingSettings::skyTopColor)
        .Add("skyHorizonColor", &LightingSettings::skyHorizonColor)
        .Add("skyBottomColor", &LightingSettings::skyBottomColor);
}

LightingSettings* LightingSettings::Current() {
    Engine* engine = Engine::TryCurrent();
    if (!engine) return nullptr;
    LightingSettings* first = nullptr;
    // One pass keeps the earliest by hierarchy, so the result doesn't depend on the order of the
    // registry's list.
    for (LightingSettings* s : engine->Local<RenderRegistry>().Settings())
        if (RenderRegistry::InPlay(*s) && (!first || engine->HierarchyBefore(s, first))) first = s;
    return first;
}

Color LightingSettings::AmbientAt(const Vec3& normal) const {
    if (ambientMode == AmbientMode::Flat) return ambientColor;
    float len = glm::length(normal);
    // A zero normal counts as level and gives the pure equator colour. For (0, 3, 4) the length is
    // 5 and up is 0.6: 40% equator, 60% sky.
    float up = len > 0 ? normal.y / len : 0.0f;
    return up >= 0 ? Mix(ambientEquatorColor, ambientSkyColor, up) : Mix(ambientEquatorColor, ambientGroundColor, -up);
}

float LightingSettings::FogVisibility(float distance) const {
    if (!fog) return 1.0f;
    // Below 0 the exponential modes would return more than 1.
    distance = std::max(distance, 0.0f);
    switch (fogMode) {
        case FogMode::Linear:
            // An empty or reversed range becomes a hard step at fogStart, which also keeps the
            // division below away from zero.
            if (fogEnd <= fogStart) return distance < fogStart ? 1.0f : 0.0f;
            // With the range 0 to 300, a distance of 75 gives 225 / 300 = 0.75.
            return math::Clamp01((fogEnd - distance) / (fogEnd - fogStart));
        case FogMode::Exponential:
            return std::exp(-fogDensity * distance);
        case FogMode::ExponentialSquared: {
            float d = fogDensity * distance;
            // At density 0.01 both exponential modes give about 0.37 at distance 100; at 200 this
            // one is down to 0.018, the plain one to 0.135.
            return std::exp(-d * d);
        }
    }
    return 1.0f;
}

Color LightingSettings::SkyAt(const Vec3& direction) const {
    if (skybox == SkyboxMode::Color) return skyColor;
    float len = glm::length(direction);
    float up = len > 0 ? direction.y / len : 0.0f;
    // Below the horizon up is negative, so -up is the weight of the bottom colour.
    return up >= 0 ? Mix(skyHorizonColor, skyTopColor, up) : Mix(skyHorizonColor, skyBottomColor, -up);
}

}  // namespace zv
