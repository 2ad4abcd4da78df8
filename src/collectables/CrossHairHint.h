#pragma once

#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "session/Triggerable.h"

namespace zv {

class ParticleSystem;

// A spinning cross-hair over something to deal with before a crystal shows. It grows in when triggered,
// spins until asked to stop, then shrinks away; it runs once.
class CrossHairHint : public Triggerable {
    ZV_COMPONENT(CrossHairHint)
public:
    Ref<SceneObject> crossHairGO;
    // Degrees per second about its own axes.
    Vec3 rotationVector{0, 0, 180};
    float scaleInTimer = 1;
    float scaleOutTimer = 0.5f;
    Ref<ParticleSystem> hintParticles;
    // Turn every frame to look along the camera's horizontal line of sight.
    bool facePlayerAtAllTimes = false;

    bool triggered = false;
    bool stopped = false;

    void Start() override;
    void Update() override;
    void Trigger() override;
    void ResetTrigger() override;

    static void DescribeFields(FieldTable<CrossHairHint>& t);

private:
    Sequence Run();
    void Spin();
};

}  // namespace zv
