/*
 * Trigger returns early without a level. Otherwise it shakes the active camera for shakeTime and,
 * if vibrate is set, plays the tap, which does not depend on a camera being found.
 */
#include "triggers/TriggerCameraShake.h"

#include "platform/data/Fields.h"
#include "platform/services/Services.h"
#include "player/CameraControl.h"
#include "session/GameSession.h"

namespace zv {

void TriggerCameraShake::DescribeFields(FieldTable<TriggerCameraShake>& t) {
    t.Inherit<Triggerable>();
    t.Add("shakeTime", &TriggerCameraShake::shakeTime).Add("vibrate", &TriggerCameraShake::vibrate);
}

void TriggerCameraShake::Trigger() {
    GameSession& session = GameSession::Current();
    if (!session.level) return;
    if (CameraControl* camera = session.ActiveCamera()) camera->CameraShake(shakeTime);
    if (vibrate) Services::Haptics().Play(HapticsService::Effect::HeavyTap);
}

}  // namespace zv
