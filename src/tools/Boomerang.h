#pragma once

#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace zv {

// The boomerang thrower's projectile: it grows onto the spinner, spins and swells in flight, and shrinks away
// in a puff.
class Boomerang : public Component {
    ZV_COMPONENT(Boomerang)
public:
    static constexpr float kMaxFlightTime = 5;

    bool simpleBoomer = false;
    float boomerScaleTime = 0.5f;
    Ref<SceneObject> poofParticles;
    Vec3 boomerStartOffset{0.1188f, -0.0109f, 0.0451f};
    Vec3 boomerSpawnOffset{0, 0, 0.0451f};
    Vec3 boomerangFlyingRotation{0, 0, 540};
    Vec3 boomerFlyingScale{6, 6, 6};
    float boomerScaleSpeed = 24;
    bool remove = false;
    bool spinning = false;

    void Start() override;

    void FlyingBoomerRotation();
    void RemoveBoomerang();
    // The shrink-away alone, for a thrower that has already set `remove`.
    Sequence ShrinkAway();

    static void DescribeFields(FieldTable<Boomerang>& t);

private:
    Sequence GrowOn();
    Sequence Fly();
    bool shrinking = false;
};

}  // namespace zv
