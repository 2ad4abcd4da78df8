#pragma once

#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Ref.h"
#include "session/Triggerable.h"

namespace zv {

class UFORotate;

// Freezes a UFO's tilt (trigger) and lets it go on (reset).
class TriggerStopUFOWobble : public Triggerable {
    ZV_COMPONENT(TriggerStopUFOWobble)
public:
    Ref<UFORotate> ufoRotate;

    void Trigger() override;
    void ResetTrigger() override;

    static void DescribeFields(FieldTable<TriggerStopUFOWobble>& t);
};

}  // namespace zv
