/*
 * Runs a timed sequence that frees and switches on the explosion objects, then shakes the camera
 * if asked and destroys the owner. `triggered` goes up before the sequence starts and is not
 * lowered here, so repeat triggers are ignored, as they are when the field starts out true.
 */
#include "triggers/TriggerDestruction.h"

#include "platform/data/Fields.h"
#include "platform/services/Services.h"
#include "player/CameraControl.h"
#include "session/GameSession.h"

namespace zv {

void TriggerDestruction::DescribeFields(FieldTable<TriggerDestruction>& t) {
    t.Inherit<Triggerable>();
    t.Add("shakeScreen", &TriggerDestruction::shakeScreen)
        .Add("screenShakeTime", &TriggerDestruction::screenShakeTime)
        .Add("explosions", &TriggerDestruction::explosions)
        .Add("startWait", &TriggerDestruction::startWait)
        .Add("explodeWait", &TriggerDestruction::explodeWait)
        .Add("triggered", &TriggerDestruction::triggered);
}

void TriggerDestruction::Trigger() {
    if (triggered) return;
    triggered = true;
    StartSequence(Destruct());
}

Sequence TriggerDestruction::Destruct() {
    // A wait of zero or less is skipped, so with both waits at 0 the sequence runs through without
    // a pause.
    if (startWait > 0) co_await Wait::Seconds(startWait);
    for (const Ref<SceneObject>& explosion : explosions) {
        if (!explosion) continue;
        // Set loose first: the thing they hang under is about to go.
        explosion->SetParent(nullptr);
        explosion->SetActive(true);
    }
    if (explodeWait > 0) co_await Wait::Seconds(explodeWait);
    if (shakeScreen) {
        if (CameraControl* camera = GameSession::Current().ActiveCamera()) camera->CameraShake(screenShakeTime);
        Services::Haptics().Play(HapticsService::Effect::HeavyTap);
    }
    // Must stay last: the owner carries this component, and with it the object this sequence works
    // on.
    Destroy(Owner());
}

}  // namespace zv
