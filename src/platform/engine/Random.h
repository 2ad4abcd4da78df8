#pragma once

#include "platform/engine/Math.h"

#include <cstdint>

namespace zv {

// A small seedable generator (xoshiro128**): the same seed gives the same run on every machine.
class Random {
public:
    explicit Random(uint32_t seed = 1) { Seed(seed); }
    void Seed(uint32_t seed);

    uint32_t NextU32();
    // Uniform in [0, 1].
    float Value();
    // Uniform between the two bounds, inclusive; the bounds may come in either order.
    float Range(float a, float b);
    // Uniform integer in [minInclusive, maxExclusive); returns min when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    Vec3 InsideUnitSphere();
    Vec2 InsideUnitCircle();
    Vec3 OnUnitSphere();

private:
    uint32_t s[4];
};

}  // namespace zv
