/*
 * Repeats a bang of sound, haptic and camera shake at random intervals while `triggered` is up.
 * The first bang comes at once and the waits follow the bangs. Lowering the flag takes effect when
 * the current wait ends, since the loop tests it only before a bang.
 */
#include "triggers/TriggerPeriodicExplosions.h"

#include "audio/AudioManager.h"
#include "platform/data/Fields.h"
#include "platform/engine/Engine.h"
#include "platform/services/Services.h"
#include "player/CameraControl.h"
#include "session/GameSession.h"

namespace zv {

void TriggerPeriodicExplosions::DescribeFields(FieldTable<TriggerPeriodicExplosions>& t) {
    t.Inherit<Triggerable>();
    t.Add("randomTimeRange", &TriggerPeriodicExplosions::randomTimeRange)
        .Add("shakeTime", &TriggerPeriodicExplosions::shakeTime)
        .Add("explosionSound", &TriggerPeriodicExplosions::explosionSound)
        .Add("haptic", &TriggerPeriodicExplosions::haptic)
        .Add("sfx", &TriggerPeriodicExplosions::sfx)
        .Add("varyPitch", &TriggerPeriodicExplosions::varyPitch);
}

AudioClipInfo* TriggerPeriodicExplosions::ExplosionClipFor(AudioManager& audio, TriggerSFX::TriggerSFXNames name) {
    using Names = TriggerSFX::TriggerSFXNames;
    // These two names give no clip, so Bang makes no sound for them, though its haptic and shake
    // still go ahead.
    if (name == Names::Boop || name == Names::Doorbell) return nullptr;
    return TriggerSFX::ClipFor(audio, name);
}

void TriggerPeriodicExplosions::Trigger() {
    if (triggered) return;
    // Raised before the start, because Explode tests it first and would otherwise end without a
    // bang.
    triggered = true;
    // A loop reset but still in its wait would go on beside a new one.
    StopSequence(loop);
    loop = StartSequence(Explode());
}

// The three effects are independent: a missing audio manager or clip drops only the sound, and a
// missing camera only the shake.
void TriggerPeriodicExplosions::Bang() {
    if (sfx)
        if (AudioManager* audio = AudioManager::inst.Get())
            if (AudioClipInfo* clip = ExplosionClipFor(*audio, explosionSound))
                AudioManager::PlaySingleSound(*clip, varyPitch);
    if (haptic) Services::Haptics().Play(HapticsService::Effect::MediumTap);
    if (CameraControl* camera = GameSession::Current().ActiveCamera()) camera->CameraShake(shakeTime);
}

Sequence TriggerPeriodicExplosions::Explode() {
    while (triggered) {
        Bang();
        // The range is read again each round, so a change to it applies from the next wait.
        co_await Wait::Seconds(Engine::Current().GetRandom().Range(randomTimeRange.x, randomTimeRange.y));
    }
}

}  // namespace zv
