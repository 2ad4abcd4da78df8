#pragma once

#include "session/Triggerable.h"

namespace zv {

// Shakes the camera the level is seen through, with a heavy haptic tap; only while a level is loaded.
class TriggerCameraShake : public Triggerable {
    ZV_COMPONENT(TriggerCameraShake)
public:
    float shakeTime = 0.25f;
    bool vibrate = true;

    void Trigger() override;
    void ResetTrigger() override { Trigger(); }

    static void DescribeFields(FieldTable<TriggerCameraShake>& t);
};

}  // namespace zv
