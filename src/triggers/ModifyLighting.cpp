/*
 * Moves ambient, fog and sky settings between a start and an end look with a single sequence that
 * can change direction midway. Trigger and reset both go through Head, which records the direction
 * and starts the sequence only if none is running. The sequence reads that direction afresh on
 * every pass, steps the blend towards it, and finishes by applying the exact end values.
 */
#include "triggers/ModifyLighting.h"

#include "platform/data/Fields.h"
#include "platform/engine/Time.h"

namespace zv {

void ModifyLighting::DescribeFields(FieldTable<ModifyLighting>& t) {
    t.Inherit<Triggerable>();
    t.Add("changeSky", &ModifyLighting::changeSky)
        .Add("startDelay", &ModifyLighting::startDelay)
        .Add("skyColorStart", &ModifyLighting::skyColorStart)
        .Add("skyColorEnd", &ModifyLighting::skyColorEnd)
        .Add("equatorColorStart", &ModifyLighting::equatorColorStart)
        .Add("equatorColorEnd", &ModifyLighting::equatorColorEnd)
        .Add("groundColorStart", &ModifyLighting::groundColorStart)
        .Add("groundColorEnd", &ModifyLighting::groundColorEnd)
        .Add("changeFog", &ModifyLighting::changeFog)
        .Add("fogColorStart", &ModifyLighting::fogColorStart)
        .Add("fogColorEnd", &ModifyLighting::fogColorEnd)
        .Add("triggerTime", &ModifyLighting::triggerTime)
        .Add("changeSkyBox", &ModifyLighting::changeSkyBox)
        .Add("skyBoxStart", &ModifyLighting::skyBoxStart)
        .Add("skyBoxEnd", &ModifyLighting::skyBoxEnd);
}

void ModifyLighting::Trigger() { Head(true); }

void ModifyLighting::ResetTrigger() { Head(false); }

void ModifyLighting::Head(bool towardsEnd) {
    trigger = towardsEnd;
    // A running change picks up the new direction by itself; a second one would step the same
    // blend twice per frame. The handle is asked as well, so a flag left over from a stopped
    // sequence does not block a new start.
    if (changing && running.IsRunning()) return;
    changing = true;
    running = StartSequence(Change());
    // On an inactive object nothing starts; it must not stay marked as changing.
    if (!running.IsRunning()) changing = false;
}

// Settings whose switch is off are left untouched, so other values in the scene's lighting
// survive.
void ModifyLighting::Apply(LightingSettings& lighting, float t) const {
    if (changeSky) {
        lighting.ambientSkyColor = LightingSettings::Blend(skyColorStart, skyColorEnd, t);
        lighting.ambientEquatorColor = LightingSettings::Blend(equatorColorStart, equatorColorEnd, t);
        lighting.ambientGroundColor = LightingSettings::Blend(groundColorStart, groundColorEnd, t);
    }
    if (changeFog) lighting.fogColor = LightingSettings::Blend(fogColorStart, fogColorEnd, t);
}

Sequence ModifyLighting::Change() {
    // The default of -1 means no wait. A trigger or reset during the delay changes just the
    // direction, which is read after it.
    if (startDelay > 0) co_await Wait::Seconds(startDelay);
    bool skyFor = !trigger;
    bool first = true;
    for (;;) {
        // Fetched again on each pass and after the wait, as the current settings may be replaced
        // or absent from one frame to the next.
        LightingSettings* lighting = LightingSettings::Current();
        // The sky goes over at once, and over again should the direction turn during the blend.
        if (changeSkyBox && lighting && (first || skyFor != trigger)) {
            skyFor = trigger;
            lighting->SetSky(trigger ? skyBoxEnd : skyBoxStart);
        }
        first = false;
        // Tested before waiting, so a change already at its end finishes without using a frame.
        if (blend.Arrived(triggerTime, trigger)) break;
        co_await Wait::NextFrame();
        blend.Step(Time::DeltaTime(), triggerTime, trigger);
        if (LightingSettings* now = LightingSettings::Current()) Apply(*now, blend.Fraction(triggerTime));
    }
    // Lands on the exact start or end colours, and applies them even when no step was taken.
    if (LightingSettings* lighting = LightingSettings::Current()) Apply(*lighting, trigger ? 1.0f : 0.0f);
    changing = false;
}

}  // namespace zv
