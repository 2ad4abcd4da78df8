#pragma once

#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "session/Triggerable.h"

namespace zv {

class Abductee;

// A UFO holding a captive in its beam: it bobs in place until triggered, then lets its captive go and
// shoots up into the sky, accelerating, while the beam shrinks away. It parks at height 500.
class UFOAbductor : public Triggerable {
    ZV_COMPONENT(UFOAbductor)
public:
    static constexpr float kEscapeAcceleration = 4;
    static constexpr float kBeamShrinkSpeed = 4;
    static constexpr float kParkHeight = 500;

    float standardWobble = 0.2f;
    float wobbleSpeed = 1;
    Ref<SceneObject> beam;
    // May be empty.
    Ref<Abductee> abductee;

    // Run-time.
    float escapeSpeed = 0;
    Vec3 startPosition{0, 0, 0};
    bool rescue = false;

    void Start() override;

    void Trigger() override { rescue = true; }
    // Only the flag: a UFO that has flown off stays up there.
    void ResetTrigger() override { rescue = false; }

    static void DescribeFields(FieldTable<UFOAbductor>& t);

private:
    Sequence Abductor();
};

}  // namespace zv
