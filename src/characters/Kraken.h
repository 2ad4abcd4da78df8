#pragma once

#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

#include <vector>

namespace zv {

// A portal that spins open, lets its tentacles lash for a moment, shrinks away and removes itself.
class Kraken : public Component {
    ZV_COMPONENT(Kraken)
public:
    std::vector<Ref<SceneObject>> krakenTentacles;
    // Per tentacle, by index: its full-grown scale and its spin in degrees per second. A tentacle without an
    // entry grows to scale 1 and does not spin.
    std::vector<Vec3> krakenScales;
    std::vector<Vec3> krakenEulers;
    float scaleInTime = 0.25f;
    float attackTime = 1;
    float scaleOutTime = 1;
    Vec3 portalSpinSpeed{0, 0, 720};

    void Start() override;
    void Update() override;

    Sequence Lifetime();
    Vec3 FullScale(size_t tentacle) const;

    static void DescribeFields(FieldTable<Kraken>& t);
};

}  // namespace zv
