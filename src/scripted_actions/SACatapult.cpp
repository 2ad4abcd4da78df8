/*
 * Swings an arm between two fixed local rotations. Trigger and ResetTrigger choose the direction
 * in windBack and restart the timer; the Swing coroutine reads both each frame and does the
 * moving. While catapulting is set, a new call steers the running coroutine instead of starting a
 * second.
 */
#include "scripted_actions/SACatapult.h"

#include "audio/AudioManager.h"
#include "platform/data/Fields.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/services/Services.h"
#include "player/CameraControl.h"
#include "session/GameSession.h"

namespace zv {

void SACatapult::DescribeFields(FieldTable<SACatapult>& t) {
    t.Add("catapultGO", &SACatapult::catapultGO)
        .Add("windBackTime", &SACatapult::windBackTime)
        .Add("windBackEuler", &SACatapult::windBackEuler)
        .Add("fireTime", &SACatapult::fireTime)
        .Add("fireEuler", &SACatapult::fireEuler)
        .Add("windBackCurve", &SACatapult::windBackCurve)
        .Add("fireCurve", &SACatapult::fireCurve);
}

void SACatapult::Start() { TakeRotations(); }

// Also on a trigger that comes before the first frame, so it never swings towards an unset target.
void SACatapult::TakeRotations() {
    // The angles are converted once, so later changes to the Euler fields have no effect.
    if (rotationsTaken) return;
    rotationsTaken = true;
    windBackRotation = math::Euler(windBackEuler);
    fireRotation = math::Euler(fireEuler);
}

void SACatapult::ResetTrigger() {
    TakeRotations();
    windBack = true;
    BeginSwing();
}

void SACatapult::Trigger() {
    TakeRotations();
    // Sound, shake and haptics need a wound-back arm; a trigger without a reset before it swings
    // silently.
    if (windBack) {
        if (AudioManager* audio = AudioManager::inst.Get()) AudioManager::PlaySingleSound(audio->woodLeverSFX, 0);
        if (CameraControl* camera = GameSession::Current().ActiveCamera()) camera->CameraShake(kFireShakeSeconds);
        Services::Haptics().Play(HapticsService::Effect::HeavyTap);
    }
    windBack = false;
    BeginSwing();
}

void SACatapult::BeginSwing() {
    // Starting from the present pose with a cleared timer gives a redirected swing its full
    // duration without a jump.
    if (SceneObject* arm = catapultGO.Get()) startRot = arm->LocalRotation();
    timer = 0;
    if (catapulting) return;
    catapulting = true;
    StartSequence(Swing());
}

Sequence SACatapult::Swing() {
    while (timer < (windBack ? windBackTime : fireTime)) {
        timer += Time::DeltaTime();
        const float duration = windBack ? windBackTime : fireTime;
        if (SceneObject* arm = catapultGO.Get())
            arm->SetLocalRotation(math::Slerp(startRot, windBack ? windBackRotation : fireRotation,
                                              duration > 0 ? math::Clamp01(timer / duration) : 1));
        co_await Wait::NextFrame();
    }
    // Lands exactly on the target, and is the whole move when the duration is 0 and the loop is
    // skipped.
    if (SceneObject* arm = catapultGO.Get()) arm->SetLocalRotation(windBack ? windBackRotation : fireRotation);
    catapulting = false;
}

}  // namespace zv
