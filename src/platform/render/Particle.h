#pragma once

#include "platform/engine/Math.h"

namespace zv {

// One live particle, as the backend draws it: a camera-facing square of `size` centred on
// `position`, tinted `color`. In the emitter's local space or the world, as its system says.
struct Particle {
    Vec3 position{0, 0, 0};
    Vec3 velocity{0, 0, 0};
    Color startColor = Color::White();
    Color color = Color::White();
    float startSize = 1;
    float size = 1;
    float age = 0;
    float lifetime = 1;

    float RemainingLifetime() const { return lifetime - age; }
};

}  // namespace zv
