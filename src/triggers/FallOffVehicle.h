#pragma once

#include "platform/engine/Ref.h"
#include "platform/engine/Sequence.h"
#include "session/Triggerable.h"
#include "session/Waypoint.h"

#include <vector>

namespace zv {

// Throws a character off a vehicle: both are taken off the vehicle, then the character is moved along a
// route of its own, firing each waypoint's triggers on the way.
class FallOffVehicle : public Triggerable {
    ZV_COMPONENT(FallOffVehicle)
public:
    Ref<SceneObject> characterToMove;
    Ref<SceneObject> parentAfterFalling;
    std::vector<Waypoint> waypoints;
    float rotationSpeed = 360;
    bool faceDirection = false;
    // Run-time.
    bool moving = false;

    void Trigger() override;
    void ResetTrigger() override { moving = false; }

    static void DescribeFields(FieldTable<FallOffVehicle>& t);

private:
    Sequence Fall();
    SequenceHandle fall;
};

}  // namespace zv
