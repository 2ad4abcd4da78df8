/*
 * Moves the player's rig in two ways: along a section's waypoints as a sequence, and by turning
 * its yaw from edge, drag or keyboard input. A ride starts in MoveRoute, which repairs the speeds
 * and passes a copy of the route to Ride; Ride then moves, turns, fires triggers and waits at each
 * waypoint in that order. All view turning ends in a yaw check against the current section, where
 * edge and drag steps are dropped at the border and keyboard steps are clamped to it. The level
 * and its sections are read from the current GameSession on each call.
 */
#include "player/PlayerCharacter.h"

#include "platform/data/Fields.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "session/Campaign.h"
#include "session/GameSession.h"
#include "session/Level.h"
#include "session/Section.h"

#include <cmath>

namespace zv {

void PlayerCharacter::DescribeFields(FieldTable<PlayerCharacter>& t) {
    t.Add("rotationSpeedWaypoint", &PlayerCharacter::rotationSpeedWaypoint)
        .Add("rotationSpeedPlayer", &PlayerCharacter::rotationSpeedPlayer);
}

void PlayerCharacter::SetStartingPos() {
    Level* level = GameSession::Current().level.Get();
    if (!level) {
        Campaign* catalogue = GameSession::Current().campaign.Get();
        Log::Error("SetStartingPos in scene {0} has no CurrentLevel", catalogue ? catalogue->CurrentSceneNo() : -1);
        return;
    }
    int current = level->currentSection;
    // Section 0 has no earlier route to take a position from, so the rig stays where it is.
    if (current <= 0) return;
    // An index past the end resumes after the last section there is.
    int previous = std::min(current, static_cast<int>(level->sections.size())) - 1;
    if (previous < 0) return;
    const std::vector<Waypoint>& route = level->sections[previous].waypoints;
    if (route.empty() || !route.back().node) return;
    SceneObject* node = route.back().node.Get();
    Owner()->SetPositionAndRotation(node->Position(), node->Rotation());
}

Sequence PlayerCharacter::MoveRoute(std::vector<Waypoint>* routeToFollow) {
    if (!routeToFollow) return Ride(std::nullopt);
    // The record is corrected here, while the caller's route is known to be alive; the ride itself
    // works on a copy so that a route owned by something destroyed mid-ride cannot dangle.
    for (Waypoint& waypoint : *routeToFollow)
        if (waypoint.moveSpeed < kMinMoveSpeed) waypoint.moveSpeed = kFallbackMoveSpeed;
    return Ride(*routeToFollow);
}

// The route is taken by value so that it lives in the sequence itself for as long as the ride
// lasts.
Sequence PlayerCharacter::Ride(std::optional<std::vector<Waypoint>> route) {
    if (!route) {
        Log::Error("Route Error");
        co_return;
    }
    // The caller's sequence may outlive the rig (its scene unloaded mid-ride): stop riding then.
    Ref<PlayerCharacter> self(this);
    co_await Wait::NextFrame();

    for (const Waypoint& waypoint : *route) {
        if (!self) co_return;
        SceneObject* rig = Owner();
        if (waypoint.node) {
            // Both rotations and the distance are fixed on departure, while the node's position is
            // read again every frame, so a moving node is still followed.
            Quat startRotation = rig->Rotation();
            Quat targetRotation = waypoint.node->Rotation();
            float totalDistance = glm::length(waypoint.node->Position() - rig->Position());
            float speed = waypoint.moveSpeed < kMinMoveSpeed ? kFallbackMoveSpeed : waypoint.moveSpeed;

            while (self && waypoint.node && !math::Arrived(Owner()->Position(), waypoint.node->Position())) {
                rig = Owner();
                Vec3 nodePos = waypoint.node->Position();
                rig->SetPosition(math::MoveTowards(rig->Position(), nodePos, speed * Time::DeltaTime()));
                float remaining = glm::length(nodePos - rig->Position());
                // Share of the way covered: with 10 units in total and 2.5 remaining, p is 0.75.
                // The clamp covers a node that has moved farther off than it was at the start.
                float p = totalDistance > 0 ? math::Clamp01((totalDistance - remaining) / totalDistance) : 1.0f;
                rig->SetRotation(math::Nlerp(startRotation, targetRotation, math::SmoothStep01(p)));
                co_await Wait::NextFrame().BoundTo(self);
            }

            // A rig that cannot turn would wait here for ever; it takes the rotation at once instead.
            while (self && rotationSpeedWaypoint > 0 && !math::SameRotation(Owner()->Rotation(), targetRotation)) {
                Owner()->SetRotation(math::RotateTowards(Owner()->Rotation(), targetRotation,
                                                         rotationSpeedWaypoint * Time::DeltaTime()));
                co_await Wait::NextFrame().BoundTo(self);
            }

            // Triggers fire after the rig has arrived and turned, but before the gate and the
            // delay below hold it up.
            for (const InteractPlayer& interaction : waypoint.triggers) GameSession::Current().Interact(interaction);
            // Sets the exact rotation after the stepped turn, and is the whole turn when
            // rotationSpeedWaypoint is 0 or less.
            Owner()->SetRotation(targetRotation);
        } else {
            Log::Warning("Waypoint without a node on {0}: not moved", Owner()->Name());
            for (const InteractPlayer& interaction : waypoint.triggers) GameSession::Current().Interact(interaction);
        }

        // A gate destroyed while the rig waits for it can never open; the ride goes on instead.
        Ref<TriggerWaypoint> gate = waypoint.waitForTrigger;
        if (gate && !gate->triggered) co_await Wait::Until([gate] { return !gate || gate->triggered; });
        // Counted from the moment the gate opens, not from the arrival at the waypoint.
        if (waypoint.moveDelay > 0) co_await Wait::Seconds(waypoint.moveDelay);
    }
}

// With left 300 and right 60 the width is -240, which wraps to 120. Yaw 350 lies 50 past left and
// is inside; yaw 100 lies 160 past left and is outside. Both borders count as inside.
bool PlayerCharacter::YawOutside(float yaw, float left, float right) {
    // Measured as arcs rather than raw numbers, so a yaw just past 0 or 360 and ranges touching
    // either end are judged by the direction they stand for.
    float width = right - left;
    // Has to come before the wrap, which would fold a full circle to a width of 0 and refuse
    // nearly every yaw.
    if (width >= 360.0f) return false;
    width = math::Repeat(width, 360.0f);
    return math::Repeat(yaw - left, 360.0f) > width;
}

// Expects a yaw that YawOutside has already rejected. In a wrapped range such a yaw lies between
// right and left, so the nearer border wins: for left 300 and right 60, yaw 100 gives 60. A tie
// gives left.
float PlayerCharacter::ClampYaw(float yaw, float left, float right) {
    if (left > right) return std::fabs(right - yaw) < std::fabs(left - yaw) ? right : left;
    return yaw > right ? right : left;
}

const Section* PlayerCharacter::LimitingSection() const {
    Level* level = GameSession::Current().level.Get();
    if (!level || level->sections.empty()) return nullptr;
    const Section& section = GameSession::Current().CurrentSection();
    return section.noRotationLimit ? nullptr : &section;
}

// A step that would leave the range is dropped whole, so the view can stop just short of the
// border: at yaw 59 with a right border of 60, a 3 degree step does nothing.
void PlayerCharacter::TurnBy(float yawDelta) {
    Vec3 euler = Owner()->EulerAngles();
    float newYaw = euler.y + yawDelta;
    if (const Section* section = LimitingSection())
        if (YawOutside(newYaw, section->leftYRotationRange, section->rightYRotationRange)) return;
    Owner()->SetEulerAngles(Vec3(euler.x, newYaw, euler.z));
}

void PlayerCharacter::RotateViewEdge(float xPercent, float threshold) { RotateViewEdge(xPercent, threshold, 0); }

// Speed grows linearly from 0 at the band's inner side to full at the screen edge. With a
// threshold of 0.33, x at 0.835 is 0.165 into the right band and turns at half speed; the left
// band gives negative values.
void PlayerCharacter::RotateViewEdge(float xPercent, float threshold, float speed) {
    if (threshold <= 0) return;
    float d;
    if (xPercent > 1 - threshold) {
        d = xPercent - (1 - threshold);
    } else if (xPercent < threshold) {
        d = xPercent - threshold;
    } else {
        return;
    }
    TurnBy(math::Clamp(d / threshold, -1, 1) * (speed > 0 ? speed : rotationSpeedPlayer) * Time::DeltaTime());
}

void PlayerCharacter::RotateViewPan(float xPercent) {
    float v;
    if (xPercent > kPanDeadZone) {
        v = (xPercent - kPanDeadZone) / (1 - kPanDeadZone);
    } else if (xPercent < -kPanDeadZone) {
        v = (xPercent + kPanDeadZone) / (1 - kPanDeadZone);
    } else {
        return;
    }
    TurnBy(math::Clamp(v, -1, 1) * rotationSpeedPlayer * Time::DeltaTime());
}

bool PlayerCharacter::RotateViewKeyboard(float xPercent) {
    Vec3 euler = Owner()->EulerAngles();
    float newYaw = euler.y + math::Clamp(xPercent, -1, 1) * rotationSpeedPlayer * Time::DeltaTime();
    bool clamped = false;
    if (const Section* section = LimitingSection()) {
        float left = section->leftYRotationRange, right = section->rightYRotationRange;
        if (YawOutside(newYaw, left, right)) {
            newYaw = ClampYaw(newYaw, left, right);
            clamped = true;
        }
    }
    Owner()->SetEulerAngles(Vec3(euler.x, newYaw, euler.z));
    return clamped;
}

}  // namespace zv
