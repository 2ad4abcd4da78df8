#pragma once

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "session/Triggerable.h"
#include "triggers/BlendTowards.h"

namespace zv {

class Light;

// Blends a light's colour towards `colorEnd` (dusk, a power cut), and back towards `colorStart` on reset,
// each from wherever the blend stands.
class TriggerChangeDirectionalLight : public Triggerable {
    ZV_COMPONENT(TriggerChangeDirectionalLight)
public:
    Ref<Light> myLight;
    Color colorStart = Color::White();
    Color colorEnd{0, 0, 0, 1};
    float triggerTime = 0.01f;
    // Run-time.
    bool changing = false;
    bool trigger = false;

    void Start() override;
    void Trigger() override;
    void ResetTrigger() override;

    float BlendFraction() const { return blend.Fraction(triggerTime); }

    static void DescribeFields(FieldTable<TriggerChangeDirectionalLight>& t);

private:
    void Head(bool towardsEnd);
    Sequence Change();
    void Apply(float t);

    BlendTowards blend;
    SequenceHandle running;
};

}  // namespace zv
