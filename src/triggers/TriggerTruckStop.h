#pragma once

#include "platform/engine/Ref.h"
#include "platform/engine/Sequence.h"
#include "session/Triggerable.h"

#include <vector>

namespace zv {

class MovingCar;

// Asks a car to stop once it is heading for one of the listed waypoints.
class TriggerTruckStop : public Triggerable {
    ZV_COMPONENT(TriggerTruckStop)
public:
    Ref<MovingCar> movingCar;
    std::vector<int> stopAtWaypoint;
    // Run-time.
    bool stopping = false;

    void Trigger() override;
    void ResetTrigger() override { Trigger(); }

    static void DescribeFields(FieldTable<TriggerTruckStop>& t);

private:
    Sequence WatchCar();
    bool Listed(int waypoint) const;
};

}  // namespace zv
