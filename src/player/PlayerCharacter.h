#pragma once

#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Component.h"
#include "platform/engine/Sequence.h"
#include "session/Waypoint.h"

#include <optional>
#include <vector>

namespace zv {

struct Section;

// The player's rig: carries the camera along the section routes and turns the view within the
// current section's yaw range. Its transform is its only state.
class PlayerCharacter : public Component {
    ZV_COMPONENT(PlayerCharacter)
public:
    static constexpr float kMinMoveSpeed = 0.001f;
    static constexpr float kFallbackMoveSpeed = 3.0f;
    static constexpr float kPanDeadZone = 0.1f;

    float rotationSpeedWaypoint = 180;  // degrees per second of the turn after arriving
    float rotationSpeedPlayer = 180;    // degrees per second of view turning at full deflection

    // Puts the rig where the current section starts (the end of the previous section's route).
    void SetStartingPos();

    // Rides the route; the caller awaits it. Null is a missing route: logged, ends at once.
    // Waypoints slower than kMinMoveSpeed are given kFallbackMoveSpeed in the caller's record.
    Sequence MoveRoute(std::vector<Waypoint>* routeToFollow);
    Sequence MoveRoute(std::vector<Waypoint>& routeToFollow) { return MoveRoute(&routeToFollow); }

    // xPercent: touch x over screen width; threshold: width of each edge band.
    void RotateViewEdge(float xPercent, float threshold);
    // The same at a speed of its own (degrees a second at the very edge); 0 or less is rotationSpeedPlayer.
    void RotateViewEdge(float xPercent, float threshold, float speed);
    // xPercent: signed drag deflection in -1..1.
    void RotateViewPan(float xPercent);
    // Clamps at the range's border instead of stopping; true when it clamped.
    bool RotateViewKeyboard(float xPercent);

    // The yaw range goes clockwise from left to right; left > right wraps through 0 degrees.
    static bool YawOutside(float yaw, float left, float right);
    // The border a keyboard turn snaps to once outside.
    static float ClampYaw(float yaw, float left, float right);

    static void DescribeFields(FieldTable<PlayerCharacter>& t);

private:
    Sequence Ride(std::optional<std::vector<Waypoint>> route);
    // Edge and pan turning: applied only when the new yaw stays inside the range.
    void TurnBy(float yawDelta);
    // The current section's limits, or none when turning is free (or nothing says otherwise).
    const Section* LimitingSection() const;
};

}  // namespace zv
