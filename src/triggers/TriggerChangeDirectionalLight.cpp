/*
 * Fades a light's colour between two ends, with one coroutine serving both directions. Trigger and
 * reset only flip the heading in `trigger`; a running Change reads it afresh each frame, so a
 * reversal in mid-blend turns round from the current fraction instead of starting a second
 * sequence.
 */
#include "triggers/TriggerChangeDirectionalLight.h"

#include "platform/data/Fields.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/render/Light.h"
#include "platform/render/LightingSettings.h"

namespace zv {

void TriggerChangeDirectionalLight::DescribeFields(FieldTable<TriggerChangeDirectionalLight>& t) {
    t.Inherit<Triggerable>();
    t.Add("myLight", &TriggerChangeDirectionalLight::myLight)
        .Add("colorStart", &TriggerChangeDirectionalLight::colorStart)
        .Add("colorEnd", &TriggerChangeDirectionalLight::colorEnd)
        .Add("triggerTime", &TriggerChangeDirectionalLight::triggerTime);
}

void TriggerChangeDirectionalLight::Start() {
    if (!myLight) {
        Log::Error("Light Missing");
        Destroy(this);
    }
}

void TriggerChangeDirectionalLight::Trigger() { Head(true); }

void TriggerChangeDirectionalLight::ResetTrigger() { Head(false); }

void TriggerChangeDirectionalLight::Head(bool towardsEnd) {
    trigger = towardsEnd;
    if (IsDestroying() || (changing && running.IsRunning())) return;
    changing = true;
    running = StartSequence(Change());
    // Keeps `changing` from claiming a blend when the start has left nothing running.
    if (!running.IsRunning()) changing = false;
}

void TriggerChangeDirectionalLight::Apply(float t) {
    if (Light* light = myLight.Get()) light->color = LightingSettings::Blend(colorStart, colorEnd, t);
}

Sequence TriggerChangeDirectionalLight::Change() {
    while (!blend.Arrived(triggerTime, trigger)) {
        co_await Wait::NextFrame();
        blend.Step(Time::DeltaTime(), triggerTime, trigger);
        Apply(blend.Fraction(triggerTime));
    }
    // Lands on the exact end colour, also when the loop body never ran because the blend had
    // already arrived.
    Apply(trigger ? 1.0f : 0.0f);
    changing = false;
}

}  // namespace zv
