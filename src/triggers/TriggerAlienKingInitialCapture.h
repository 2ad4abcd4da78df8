#pragma once

#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "session/Triggerable.h"

namespace zv {

class ParticleSystem;

// The containment cell's door slamming shut on the Zozez Evur, once until reset.
class TriggerAlienKingInitialCapture : public Triggerable {
    ZV_COMPONENT(TriggerAlienKingInitialCapture)
public:
    static inline const Vec3 kDoorOpenEuler{-90, 179.99f, 0};
    static inline const Vec3 kDoorShutEuler{-90, 0, 0};
    static constexpr float kShakeSeconds = 0.5f;

    Ref<SceneObject> doorGO;
    // Loaded for the designers; the king is not moved.
    Ref<SceneObject> characterStandPos;
    float doorSlamTime = 1;
    Ref<ParticleSystem> doorSlamParticles;
    Ref<ParticleSystem> insideSparks;
    bool triggered = false;

    void Trigger() override;
    void ResetTrigger() override { triggered = false; }

    static void DescribeFields(FieldTable<TriggerAlienKingInitialCapture>& t);

private:
    Sequence DoorSlam();
};

}  // namespace zv
