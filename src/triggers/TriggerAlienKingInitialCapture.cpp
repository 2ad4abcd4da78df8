/*
 * Trigger starts DoorSlam, a single sequence that plays the sparks, swings the door shut over
 * doorSlamTime, then fires the burst, sound, haptic tap and camera shake together at the moment of
 * impact. Each reference is optional, and a missing one drops only its own part.
 */
#include "triggers/TriggerAlienKingInitialCapture.h"

#include "audio/AudioManager.h"
#include "platform/data/Fields.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/render/ParticleSystem.h"
#include "platform/services/Services.h"
#include "player/CameraControl.h"
#include "session/GameSession.h"

namespace zv {

void TriggerAlienKingInitialCapture::DescribeFields(FieldTable<TriggerAlienKingInitialCapture>& t) {
    t.Add("doorGO", &TriggerAlienKingInitialCapture::doorGO)
        .Add("characterStandPos", &TriggerAlienKingInitialCapture::characterStandPos)
        .Add("doorSlamTime", &TriggerAlienKingInitialCapture::doorSlamTime)
        .Add("doorSlamParticles", &TriggerAlienKingInitialCapture::doorSlamParticles)
        .Add("insideSparks", &TriggerAlienKingInitialCapture::insideSparks)
        .Add("triggered", &TriggerAlienKingInitialCapture::triggered);
}

void TriggerAlienKingInitialCapture::Trigger() {
    if (triggered) return;
    // Set before the sequence starts, so a second trigger during the slam is ignored.
    triggered = true;
    StartSequence(DoorSlam());
}

Sequence TriggerAlienKingInitialCapture::DoorSlam() {
    if (ParticleSystem* sparks = insideSparks.Get()) sparks->Play();
    Ref<SceneObject> door = doorGO;
    // The open pose lies 179.99 degrees from shut, just under the half turn at which Slerp has no
    // single shortest way round.
    const Quat open = math::Euler(kDoorOpenEuler);
    const Quat shut = math::Euler(kDoorShutEuler);
    if (door) door->SetActive(true);
    float elapsed = 0;
    while (elapsed < doorSlamTime) {
        // The reference is tested again on each pass, since the door may be destroyed between
        // frames.
        if (door) door->SetLocalRotation(math::Slerp(open, shut, elapsed / doorSlamTime));
        co_await Wait::NextFrame();
        elapsed += Time::DeltaTime();
    }
    // The loop's last pose falls short of shut, and a doorSlamTime of 0 skips the loop, so the end
    // pose is set here.
    if (door) door->SetLocalRotation(shut);
    if (ParticleSystem* burst = doorSlamParticles.Get()) burst->Play();
    if (AudioManager* audio = AudioManager::inst.Get()) AudioManager::PlaySingleSound(audio->carCrashSFX, 0);
    Services::Haptics().Play(HapticsService::Effect::HeavyTap);
    if (CameraControl* camera = GameSession::Current().ActiveCamera()) camera->CameraShake(kShakeSeconds);
    co_await Wait::Seconds(kShakeSeconds);
}

}  // namespace zv
