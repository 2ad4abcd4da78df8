/*
 * Gives callers one-line sounds, haptic taps and camera shakes, looking up the audio manager,
 * haptics service or session camera anew on each call. It keeps no state, so the calls can come in
 * any order.
 */
#include "triggers/DoorFeedback.h"

#include "audio/AudioManager.h"
#include "platform/services/Services.h"
#include "player/CameraControl.h"
#include "session/GameSession.h"
#include "session/Level.h"

namespace zv::DoorFeedback {

void Play(Clip clip) {
    AudioManager* audio = AudioManager::inst.Get();
    // The clips are members of the manager, so it must exist before one can be picked, although
    // the play call itself is static.
    if (!audio) return;
    switch (clip) {
        case Clip::DoorOpen:
            AudioManager::PlaySingleSound(audio->doorOpenSFX, 0);
            break;
        case Clip::AlienDoorOpen:
            AudioManager::PlaySingleSound(audio->alienDoorOpenSFX, 0);
            break;
        case Clip::CarCrash:
            AudioManager::PlaySingleSound(audio->carCrashSFX, 0);
            break;
        case Clip::WaterImpact:
            AudioManager::PlaySingleSound(audio->waterImpactSFX, 0);
            break;
    }
}

void LightTap() { Services::Haptics().Play(HapticsService::Effect::LightTap); }
void MediumTap() { Services::Haptics().Play(HapticsService::Effect::MediumTap); }
void HeavyTap() { Services::Haptics().Play(HapticsService::Effect::HeavyTap); }

void ShakeActiveCamera(float seconds) {
    if (CameraControl* camera = GameSession::Current().ActiveCamera()) camera->CameraShake(seconds);
}

void ShakeLevelCamera(float seconds) {
    Level* level = GameSession::Current().level.Get();
    // A missing level and a level without a camera both fall through to the active camera; the
    // return keeps one call from shaking twice.
    if (level && level->levelCamera) {
        level->levelCamera->CameraShake(seconds);
        return;
    }
    ShakeActiveCamera(seconds);
}

}  // namespace zv::DoorFeedback
