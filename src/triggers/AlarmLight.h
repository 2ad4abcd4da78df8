#pragma once

#include "platform/animation/AnimationCurve.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace zv {

class Light;

// A light whose intensity pulses up and down along a curve, as a warning light does.
class AlarmLight : public Component {
    ZV_COMPONENT(AlarmLight)
public:
    Ref<Light> alarmLight;
    float pulseTime = 3;
    float maxIntensity = 5;
    bool startOn = false;
    AnimationCurve pulseCurve = AnimationCurve::Linear(0, 0, 1, 1);
    // Run-time.
    float pulseTotal = 0;

    void Start() override;
    void Update() override;

    static void DescribeFields(FieldTable<AlarmLight>& t);
};

}  // namespace zv
