#pragma once

#include "platform/engine/Ref.h"
#include "session/Triggerable.h"

#include <vector>

namespace zv {

class SAMoveWaypoints;

// Stops route walks at their next readiness check; a reset lets them walk again.
class TriggerInterruptMovement : public Triggerable {
    ZV_COMPONENT(TriggerInterruptMovement)
public:
    std::vector<Ref<SAMoveWaypoints>> movementToInterrupt;

    void Trigger() override;
    void ResetTrigger() override;

    static void DescribeFields(FieldTable<TriggerInterruptMovement>& t);

private:
    void SetAll(bool interrupt);
};

}  // namespace zv
