#pragma once

#include "platform/data/ComponentRegistry.h"
#include "platform/data/EnumNames.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/render/RenderRegistry.h"

namespace zv {

// A light source. Directional and spot lights shine along the object's forward (+z).
class Light : public Component {
    ZV_COMPONENT(Light)
public:
    enum class Type { Directional, Point, Spot };

    Type type = Type::Directional;
    Color color = Color::White();
    float intensity = 1;
    // Point and spot lights reach this far.
    float range = 10;
    // Full cone angle of a spot light, degrees.
    float spotAngle = 30;
    bool shadows = false;

    static void DescribeFields(FieldTable<Light>& t);

    Vec3 Direction() const { return Owner()->Forward(); }
    // Colour times intensity, what the shader adds up.
    Vec4 Radiance() const { return Vec4(color.r, color.g, color.b, 1.0f) * intensity; }
    ~Light() override { RenderRegistry::Track(this, listed, false); }

private:
    friend class RenderRegistry;
    void OnAttached() final { RenderRegistry::Track(this, listed, true); }
    RenderRegistry::Entry listed;
};

}  // namespace zv

ZV_ENUM_NAMES(zv::Light::Type, "Directional", "Point", "Spot");
