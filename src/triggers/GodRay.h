#pragma once

#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace zv {

// A shaft of light that slowly turns about its own axes.
class GodRay : public Component {
    ZV_COMPONENT(GodRay)
public:
    Vec3 rotation{0, 0, 45};

    void Update() override;

    static void DescribeFields(FieldTable<GodRay>& t);
};

}  // namespace zv
