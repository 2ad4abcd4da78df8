#pragma once

#include "platform/animation/AnimationCurve.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace zv {

class Text;

// A text that fades between its own colour and clear along a curve.
class PulseText : public Component {
    ZV_COMPONENT(PulseText)
public:
    Ref<Text> text;
    float pulseTime = 1;
    AnimationCurve pulseCurve = AnimationCurve::Linear(0, 0, 1, 1);
    float totalTime = 0;
    Color colorA;
    Color colorB;

    void Start() override;
    void Update() override;

    static void DescribeFields(FieldTable<PulseText>& t);
};

}  // namespace zv
