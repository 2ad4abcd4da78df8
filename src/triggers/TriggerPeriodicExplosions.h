#pragma once

#include "platform/engine/Math.h"
#include "session/Triggerable.h"
#include "triggers/TriggerSFX.h"

namespace zv {

// Distant explosions at random intervals while triggered: a sound, a haptic tap and a camera shake each
// time. A reset ends the loop after its current wait.
class TriggerPeriodicExplosions : public Triggerable {
    ZV_COMPONENT(TriggerPeriodicExplosions)
public:
    Vec2 randomTimeRange{5, 15};
    float shakeTime = 0.5f;
    TriggerSFX::TriggerSFXNames explosionSound = TriggerSFX::TriggerSFXNames::Explosion;
    bool haptic = true;
    bool sfx = true;
    float varyPitch = 0;
    // Run-time.
    bool triggered = false;

    void Trigger() override;
    void ResetTrigger() override { triggered = false; }

    // The record a name plays here: as the sound trigger's table, except that the boop and the doorbell
    // play nothing.
    static AudioClipInfo* ExplosionClipFor(AudioManager& audio, TriggerSFX::TriggerSFXNames name);

    static void DescribeFields(FieldTable<TriggerPeriodicExplosions>& t);

private:
    Sequence Explode();
    void Bang();
    SequenceHandle loop;
};

}  // namespace zv
