#include "ui/PulseText.h"

#include "platform/data/Fields.h"
#include "platform/engine/Time.h"
#include "platform/ui/Text.h"

namespace zv {

void PulseText::DescribeFields(FieldTable<PulseText>& t) {
    t.Add("text", &PulseText::text).Add("pulseTime", &PulseText::pulseTime).Add("pulseCurve", &PulseText::pulseCurve);
}

void PulseText::Start() {
    if (!text) text = GetComponent<Text>();
    if (!text) return;
    colorA = text->color;
    colorB = Color{colorA.r, colorA.g, colorA.b, 0};
}

void PulseText::Update() {
    if (!text) return;
    totalTime += Time::DeltaTime();
    // The curve decides the shape (and whether it repeats); a zero time sits at the curve's end.
    const float t = math::Clamp01(pulseCurve.Evaluate(pulseTime > 0 ? totalTime / pulseTime : 1.0f));
    text->color = Color{math::LerpUnclamped(colorA.r, colorB.r, t), math::LerpUnclamped(colorA.g, colorB.g, t),
                        math::LerpUnclamped(colorA.b, colorB.b, t), math::LerpUnclamped(colorA.a, colorB.a, t)};
}

}  // namespace zv
