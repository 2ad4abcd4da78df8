/*
 * Plays the escape as one timed sequence: shake and launch, a pause, the descent of a second
 * object, then burst, shake and crash sound, and last the placing of the character. The scene
 * objects are optional; a missing one drops its own visuals while the later steps go on.
 */
#include "scripted_actions/SarcoLaunch.h"

#include "audio/AudioManager.h"
#include "platform/data/Fields.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "player/CameraControl.h"
#include "session/GameSession.h"

namespace zv {

void SarcoLaunch::DescribeFields(FieldTable<SarcoLaunch>& t) {
    t.Inherit<ScriptedAction>();
    t.Add("sarcoLaunch", &SarcoLaunch::sarcoLaunch)
        .Add("launchTime", &SarcoLaunch::launchTime)
        .Add("launchLocalVector", &SarcoLaunch::launchLocalVector)
        .Add("trailTime", &SarcoLaunch::trailTime)
        .Add("interimDelay", &SarcoLaunch::interimDelay)
        .Add("landTime", &SarcoLaunch::landTime)
        .Add("sarcoLandGO", &SarcoLaunch::sarcoLandGO)
        .Add("sarcoLandPosGO", &SarcoLaunch::sarcoLandPosGO)
        .Add("sarcoParticleGO", &SarcoLaunch::sarcoParticleGO)
        .Add("alienEuler", &SarcoLaunch::alienEuler)
        .Add("alienPosOffset", &SarcoLaunch::alienPosOffset)
        .Add("destroyDelay", &SarcoLaunch::destroyDelay);
}

namespace {

void Shake(float seconds) {
    if (CameraControl* camera = GameSession::Current().ActiveCamera()) camera->CameraShake(seconds);
}

}  // namespace

Sequence SarcoLaunch::RunScriptedAction(Ref<Character> inCharacter) {
    co_await Wait::Seconds(startDelay);
    Shake(kShakeSeconds);
    Ref<SceneObject> launched = sarcoLaunch;
    float elapsed = 0;
    while (elapsed < launchTime) {
        // The vector is turned by the object's own rotation, so it follows the object's axes. With
        // the defaults, 1 unit per second for 5 seconds, it travels about 5 units along its own
        // negative y.
        if (SceneObject* s = launched.Get())
            s->SetLocalPosition(s->LocalPosition() + s->LocalRotation() * (launchLocalVector * Time::DeltaTime()));
        co_await Wait::NextFrame();
        elapsed += Time::DeltaTime();
    }
    if (SceneObject* s = launched.Get()) Destroy(s, trailTime);
    co_await Wait::Seconds(interimDelay);

    Ref<SceneObject> land = sarcoLandGO;
    // Fixed before anything moves, because the character is placed by it at the end, when the
    // landing object may be gone. The marker is preferred, then the landing object's own position,
    // then the world origin.
    const Vec3 landAt = sarcoLandPosGO ? sarcoLandPosGO->Position() : (land ? land->Position() : Vec3(0));
    if (SceneObject* l = land.Get()) {
        l->SetActive(true);
        const Vec3 from = l->Position();
        elapsed = 0;
        while (elapsed < landTime) {
            if (!land) break;
            land->SetPosition(math::Lerp(from, landAt, elapsed / landTime));
            co_await Wait::NextFrame();
            elapsed += Time::DeltaTime();
        }
        // The loop ends before the fraction reaches 1, so the exact spot is set here. A landTime
        // of 0 skips the loop, and its division, and lands at once.
        if (SceneObject* done = land.Get()) done->SetPosition(landAt);
    }
    if (SceneObject* burst = sarcoParticleGO.Get()) {
        // Detached so that removing its former parent does not take the burst along.
        burst->SetParent(nullptr, true);
        burst->SetActive(true);
    }
    Shake(kShakeSeconds);
    if (AudioManager* audio = AudioManager::inst.Get()) AudioManager::PlaySingleSound(audio->shipCrashSFX, 0);
    co_await Wait::Seconds(destroyDelay);
    // The delay is used twice: at 0.25 the object goes about 0.5 seconds after the impact, 0.25
    // after the character appears.
    if (SceneObject* l = land.Get()) Destroy(l, destroyDelay);
    if (Character* character = inCharacter.Get())
        character->Owner()->SetPositionAndRotation(landAt + alienPosOffset, math::Euler(alienEuler));
}

}  // namespace zv
