#pragma once

#include "platform/data/FieldTable.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "session/InteractPlayer.h"
#include "session/TriggerWaypoint.h"

#include <vector>

namespace zv {

// One stop of a route the player rides.
struct Waypoint {
    static constexpr const char* kTypeName = "Waypoint";

    Ref<SceneObject> node;                 // whose position and rotation the player takes on arrival
    std::vector<InteractPlayer> triggers;  // fired on arrival
    float moveDelay = 0;                   // seconds to wait after arrival before riding on
    float moveSpeed = 3;                   // units per second towards this waypoint
    Ref<TriggerWaypoint> waitForTrigger;   // if set, the ride waits here until it is triggered

    Waypoint() = default;
    Waypoint(SceneObject* node, std::vector<InteractPlayer> triggers, float moveDelay, float moveSpeed,
             TriggerWaypoint* waitForTrigger)
        : node(node),
          triggers(std::move(triggers)),
          moveDelay(moveDelay),
          moveSpeed(moveSpeed),
          waitForTrigger(waitForTrigger) {}

    Vec3 WaypointPos() const { return node ? node->Position() : Vec3(0.0f); }
    Quat WaypointRot() const { return node ? node->Rotation() : math::Identity(); }
    Vec3 WaypointForward() const { return node ? node->Forward() : Axis::Forward; }

    static void DescribeFields(FieldTable<Waypoint>& t);
};

}  // namespace zv
