/*
 * Maps a sound name to a record held by the audio manager and plays it with the set pitch
 * variation. Trigger does the lookup through ClipFor, which is static and takes the manager as an
 * argument, so other code can use the same table without an instance.
 */
#include "triggers/TriggerSFX.h"

#include "audio/AudioManager.h"
#include "platform/data/Fields.h"

namespace zv {

void TriggerSFX::DescribeFields(FieldTable<TriggerSFX>& t) {
    t.Inherit<Triggerable>();
    t.Add("sfxToPlay", &TriggerSFX::sfxToPlay).Add("varyPitch", &TriggerSFX::varyPitch);
}

// The result points into the manager itself: the caller does not own it and must not keep it
// longer than the manager lives.
AudioClipInfo* TriggerSFX::ClipFor(AudioManager& audio, TriggerSFXNames name) {
    switch (name) {
        case TriggerSFXNames::Portal:
            return &audio.portalSFX;
        case TriggerSFXNames::Explosion:
            return &audio.explosionSFX;
        case TriggerSFXNames::ShipCrash:
            return &audio.shipCrashSFX;
        case TriggerSFXNames::Choir:
            return &audio.choirSFX;
        case TriggerSFXNames::HeavyPunch:
            return &audio.heavyPunchSFX;
        case TriggerSFXNames::WaterImpact:
            return &audio.waterImpactSFX;
        case TriggerSFXNames::PistolFire:
            return &audio.pistolShotSFX;
        case TriggerSFXNames::CarCrash:
            return &audio.carCrashSFX;
        case TriggerSFXNames::Boop:
            return &audio.boopSFX;
        case TriggerSFXNames::Doorbell:
            return &audio.doorbellSFX;
    }
    // Reached by a number outside the enum, such as 12 cast to the type; Trigger then plays
    // nothing.
    return nullptr;
}

void TriggerSFX::Trigger() {
    AudioManager* audio = AudioManager::inst.Get();
    if (!audio) return;
    if (AudioClipInfo* clip = ClipFor(*audio, sfxToPlay)) AudioManager::PlaySingleSound(*clip, varyPitch);
}

}  // namespace zv
