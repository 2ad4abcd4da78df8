/*
 * Pulses a light by summing frame time into a triangle wave and shaping that with a curve; Start
 * picks the phase from which Update goes on.
 */
#include "triggers/AlarmLight.h"

#include "platform/data/Fields.h"
#include "platform/engine/Math.h"
#include "platform/engine/Time.h"
#include "platform/render/Light.h"

#include <cmath>

namespace zv {

void AlarmLight::DescribeFields(FieldTable<AlarmLight>& t) {
    t.Add("alarmLight", &AlarmLight::alarmLight)
        .Add("pulseTime", &AlarmLight::pulseTime)
        .Add("maxIntensity", &AlarmLight::maxIntensity)
        .Add("startOn", &AlarmLight::startOn)
        .Add("pulseCurve", &AlarmLight::pulseCurve);
}

void AlarmLight::Start() {
    if (!alarmLight) {
        Destroy(this);
        return;
    }
    // A start at pulseTime is the wave's peak, so the light begins at full curve value instead of
    // at the bottom.
    pulseTotal = startOn ? pulseTime : 0;
}

void AlarmLight::Update() {
    Light* light = alarmLight.Get();
    // The light can go away after Start, and the wave below divides by pulseTime.
    if (!light || pulseTime <= 0) return;
    pulseTotal += Time::DeltaTime();
    // A triangle wave: 0 at the start of each double period, 1 half-way.
    const float w = (pulseTime - std::fabs(math::Repeat(pulseTotal, 2 * pulseTime) - pulseTime)) / pulseTime;
    light->intensity = maxIntensity * pulseCurve.Evaluate(w);
}

}  // namespace zv
