/*
 * Watches a car from a sequence that looks once a frame, and calls the car's ResetTrigger when its
 * current waypoint is one of the listed ones. The stopping flag allows one watch at a time;
 * WatchCar clears it on the way out, so a later trigger can watch again.
 */
#include "triggers/TriggerTruckStop.h"

#include "platform/data/Fields.h"
#include "triggers/MovingCar.h"

#include <algorithm>

namespace zv {

void TriggerTruckStop::DescribeFields(FieldTable<TriggerTruckStop>& t) {
    t.Inherit<Triggerable>();
    t.Add("movingCar", &TriggerTruckStop::movingCar).Add("stopAtWaypoint", &TriggerTruckStop::stopAtWaypoint);
}

void TriggerTruckStop::Trigger() {
    if (stopping || !movingCar) return;
    stopping = true;
    StartSequence(WatchCar());
}

bool TriggerTruckStop::Listed(int waypoint) const {
    return std::find(stopAtWaypoint.begin(), stopAtWaypoint.end(), waypoint) != stopAtWaypoint.end();
}

Sequence TriggerTruckStop::WatchCar() {
    // With an empty list this is -1, so a car that does not repeat ends the watch as soon as its
    // waypoint is 0 or more.
    const int lastListed =
        stopAtWaypoint.empty() ? -1 : *std::max_element(stopAtWaypoint.begin(), stopAtWaypoint.end());
    for (;;) {
        MovingCar* car = movingCar.Get();
        // A car that is gone, or one that will never again head for a listed waypoint, needs no watching.
        if (!car || car->RouteDone() || (!car->repeat && car->currentWaypoint > lastListed)) break;
        if (Listed(car->currentWaypoint)) {
            car->ResetTrigger();
            break;
        }
        co_await Wait::NextFrame();
    }
    stopping = false;
}

}  // namespace zv
