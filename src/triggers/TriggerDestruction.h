#pragma once

#include "platform/engine/Ref.h"
#include "session/Triggerable.h"

#include <vector>

namespace zv {

// Blows a thing up once: after `startWait` its explosion objects are set loose and switched on, after
// `explodeWait` more the camera may shake, and the thing itself is removed. There is no undoing it.
class TriggerDestruction : public Triggerable {
    ZV_COMPONENT(TriggerDestruction)
public:
    bool shakeScreen = false;
    float screenShakeTime = 0.5f;
    std::vector<Ref<SceneObject>> explosions;
    float startWait = 0;
    float explodeWait = 0;
    bool triggered = false;

    void Trigger() override;
    void ResetTrigger() override { ReportResetNotSupported(); }
    bool SupportsReset() const override { return false; }

    static void DescribeFields(FieldTable<TriggerDestruction>& t);

private:
    Sequence Destruct();
};

}  // namespace zv
