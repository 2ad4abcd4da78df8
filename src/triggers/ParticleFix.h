#pragma once

#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Component.h"

namespace zv {

// Kept so scenes that carry it still load. Elsewhere it pads a particle system's bounds with two far particles
// so the system is never culled; our renderer never culls particle systems (they are built around the
// camera each frame), so there is nothing to fix and it does nothing.
class ParticleFix : public Component {
    ZV_COMPONENT(ParticleFix)
public:
    static void DescribeFields(FieldTable<ParticleFix>&) {}
};

}  // namespace zv
