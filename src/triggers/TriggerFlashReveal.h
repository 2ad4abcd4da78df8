#pragma once

#include "platform/animation/AnimationCurve.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "session/Triggerable.h"

namespace zv {

class Light;

// Camera flashes that give the disguised aliens away: while triggered, two lights take turns to flash, each
// time showing a window that reveals the hidden bodies as the scanner's screen does, with a shutter click.
// A reset ends the loop at its next wait.
class TriggerFlashReveal : public Triggerable {
    ZV_COMPONENT(TriggerFlashReveal)
public:
    Ref<Light> flash0;
    Ref<Light> flash1;
    // Run-time: their intensities when first run.
    float flash0Max = 1;
    float flash1Max = 1;
    Ref<SceneObject> stencil;
    float flashTime = 0.25f;
    Vec2 flashWaitRange{0.5f, 1};
    AnimationCurve flashCurve = AnimationCurve::Linear(0, 1, 1, 0);
    // Run-time.
    bool flashing = false;

    void Start() override;
    void Trigger() override;
    void ResetTrigger() override { flashing = false; }

    static void DescribeFields(FieldTable<TriggerFlashReveal>& t);

private:
    Sequence FlashLoop();
    Sequence Flash(Light* light, float max);
    SequenceHandle loop;
    bool ready = false;
};

}  // namespace zv
