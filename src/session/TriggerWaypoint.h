#pragma once

#include "session/Triggerable.h"

namespace zv {

// The gate of a waypoint: the ride waits at a waypoint whose waitForTrigger names this until it is triggered.
class TriggerWaypoint : public Triggerable {
    ZV_COMPONENT(TriggerWaypoint)
public:
    bool triggered = false;

    void Trigger() override { triggered = true; }
    void ResetTrigger() override { triggered = false; }

    static void DescribeFields(FieldTable<TriggerWaypoint>& t);
};

}  // namespace zv
