#include "platform/render/Light.h"

#include "platform/data/Fields.h"

namespace zv {

void Light::DescribeFields(FieldTable<Light>& t) {
    t.Add("type", &Light::type)
        // A scene file's "type" names the component, so there the kind of light goes by this name.
        .Add("lightType", &Light::type)
        .Add("color", &Light::color)
        .Add("intensity", &Light::intensity)
        .Add("range", &Light::range)
        .Add("spotAngle", &Light::spotAngle)
        .Add("shadows", &Light::shadows);
}

}  // namespace zv
