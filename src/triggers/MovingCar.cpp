/*
 * Drives a car along its waypoints, turning its wheels and bobbing its body as it goes. Start or a
 * trigger begins the route, and travelCRStarted keeps those two from running it twice. Each lap is
 * one sequence that starts the next one if the route repeats; otherwise it marks the route done
 * and may leave the wheels spinning. A reset only requests a stop, which the route honours at set
 * points, so the car does not halt between waypoints.
 */
#include "triggers/MovingCar.h"

#include "platform/data/Fields.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "session/GameSession.h"

namespace zv {

namespace {

// Counts a running loop for as long as its sequence frame lives (a destroyed car ends it too).
struct LoopCounter {
    int& count;
    explicit LoopCounter(int& c) : count(c) { ++count; }
    ~LoopCounter() { --count; }
    // A copy would lower the count a second time without having raised it.
    LoopCounter(const LoopCounter&) = delete;
    LoopCounter& operator=(const LoopCounter&) = delete;
};

}  // namespace

void MovingCar::DescribeFields(FieldTable<MovingCar>& t) {
    t.Inherit<Triggerable>();
    t.Add("stopAtWaypoint", &MovingCar::stopAtWaypoint)
        .Add("defaultMoveSpeed", &MovingCar::defaultMoveSpeed)
        .Add("wheelSpeedOverride", &MovingCar::wheelSpeedOverride)
        .Add("rotationSpeed", &MovingCar::rotationSpeed)
        .Add("wheelRotationFactor", &MovingCar::wheelRotationFactor)
        .Add("wheelRotationDirection", &MovingCar::wheelRotationDirection)
        .Add("repeat", &MovingCar::repeat)
        .Add("waitForInitialTouch", &MovingCar::waitForInitialTouch)
        .Add("waitForTrigger", &MovingCar::waitForTrigger)
        .Add("teleportToStartPoint", &MovingCar::teleportToStartPoint)
        .Add("disableRotation", &MovingCar::disableRotation)
        .Add("disableVerticalRotation", &MovingCar::disableVerticalRotation)
        .Add("keepWheelsTurning", &MovingCar::keepWheelsTurning)
        .Add("carBody", &MovingCar::carBody)
        .Add("wheels", &MovingCar::wheels)
        .Add("bobHeight", &MovingCar::bobHeight)
        .Add("bobSpeed", &MovingCar::bobSpeed)
        .Add("bodyBob", &MovingCar::bodyBob)
        .Add("bobEulerStart", &MovingCar::bobEulerStart)
        .Add("bobEulerEnd", &MovingCar::bobEulerEnd)
        .Add("bodyRotBob", &MovingCar::bodyRotBob)
        .Add("waypoints", &MovingCar::waypoints);
}

// Gives waypoints with no usable speed, negative ones included, the default. This has to come
// before the route runs, since a car moving at speed 0 would not arrive.
void MovingCar::Awake() {
    for (Waypoint& w : waypoints)
        if (w.moveSpeed < 0.001f) w.moveSpeed = defaultMoveSpeed;
}

void MovingCar::Start() {
    // A random point in the bob period keeps cars with equal settings from bobbing in step.
    bobTotal = Engine::Current().GetRandom().Range(0.0f, bobSpeed);
    bobRotStart = math::Euler(bobEulerStart);
    bobRotEnd = math::Euler(bobEulerEnd);
    firstLoop = true;
    // A trigger may have come before this call and started the route already.
    if (!waitForTrigger && !travelCRStarted) StartRoute();
}

void MovingCar::OnDestroy() { StopAllSequences(); }

void MovingCar::Trigger() {
    // Lifts a stop that was asked for but not yet reached, so a route still under way carries on
    // past its next waypoint.
    stopAtWaypoint = false;
    if (!travelCRStarted) StartRoute();
}

void MovingCar::ResetTrigger() { stopAtWaypoint = true; }

void MovingCar::StartRoute() {
    travelCRStarted = true;
    StartSequence(TravelRoute());
}

// Called once per frame by whichever loop is in charge, as each call adds the frame time to the
// bob clock. Two loops calling it would double the wheel speed and the bob.
void MovingCar::SpinWheels(float speed) {
    const float dt = Time::DeltaTime();
    bobTotal += dt;
    const float degrees = wheelRotationFactor * speed * dt;
    for (const Ref<SceneObject>& wheel : wheels)
        if (wheel) wheel->SetLocalRotation(wheel->LocalRotation() * math::AngleAxis(degrees, wheelRotationDirection));
    if (!carBody) return;
    // bobSpeed is the length of one bob in seconds: with bobSpeed 2 and bobTotal 5 the curve is
    // read at 0.5. A value of 0 holds the body still and avoids the division.
    lastBob = bobSpeed > 0 ? bodyBob.Evaluate(math::Repeat(bobTotal, bobSpeed) / bobSpeed) : 0.0f;
    Vec3 local = carBody->LocalPosition();
    // Height is replaced, not added to, so the body bobs about local y 0 while its x and z are
    // kept.
    local.y = bobHeight * lastBob;
    carBody->SetLocalPosition(local);
    carBody->SetLocalRotation(math::Slerp(bobRotStart, bobRotEnd, lastBob));
}

Quat MovingCar::LookFromCarTo(const Vec3& target) const {
    Vec3 to = target - Owner()->Position();
    if (disableVerticalRotation) to.y = 0;
    // A target at the car's own place, or straight above it once flattened, gives no direction, so
    // the present rotation is kept.
    if (glm::dot(to, to) < 1e-12f) return Owner()->Rotation();
    return math::LookRotation(to);
}

// Has no exit of its own; it lasts until its sequence is stopped, as OnDestroy does.
Sequence MovingCar::SpinForEver() {
    LoopCounter spinning(endlessSpins);
    for (;;) {
        co_await Wait::NextFrame();
        SpinWheels(wheelSpeedOverride);
    }
}

Sequence MovingCar::TravelRoute() {
    LoopCounter running(runningRoutes);
    travelCRStarted = true;
    const uint64_t startFrame = Time::FrameCount();
    if (waitForInitialTouch) {
        co_await Wait::Until([] { return GameSession::Current().level.Get() != nullptr; });
        co_await Wait::Until([] { return GameSession::Current().initialTouch; });
    }
    SceneObject* car = Owner();
    // One waypoint or none makes no leg to drive, so the route counts as done and the wheels turn
    // on the spot.
    if (waypoints.size() < 2) {
        routeDone = true;
        co_await SpinForEver();
        co_return;
    }
    bool stopped = false;
    for (size_t i = 0; i < waypoints.size() && !stopped; ++i) {
        currentWaypoint = static_cast<int>(i);
        const Waypoint& w = waypoints[i];
        // The delay comes before setting off for this waypoint, not after reaching it.
        for (float waited = 0; waited < w.moveDelay;) {
            co_await Wait::NextFrame();
            waited += Time::DeltaTime();
            if (keepWheelsTurning) SpinWheels(w.moveSpeed);
        }
        // A stop seen here ends the route before this waypoint's triggers go out.
        if (stopAtWaypoint) break;
        // Fired as the car sets off towards the waypoint; for the first one, as the lap begins.
        for (const InteractPlayer& interaction : waypoints[i].triggers) GameSession::Current().Interact(interaction);
        if (i == 0) {
            // The first waypoint is not driven to. The first lap starts from wherever the car
            // stands, and later laps either jump here or drive on from the last waypoint to the
            // second.
            if (!firstLoop && teleportToStartPoint && w.node) {
                car->SetPosition(w.node->Position());
                if (!disableRotation && waypoints[1].node)
                    car->SetRotation(LookFromCarTo(waypoints[1].node->Position()));
            }
            continue;
        }
        // A waypoint with no node still had its delay and triggers; only the drive is left out.
        if (!w.node) continue;
        // The heading is fixed for the whole leg, while the position below follows the node if it
        // moves.
        const Quat targetRotation = LookFromCarTo(w.node->Position());
        // A node that has vanished is replaced by the car's own position, which counts as arrived
        // and ends the leg.
        while (!math::Arrived(car->Position(), waypoints[i].node ? waypoints[i].node->Position() : car->Position())) {
            co_await Wait::NextFrame();
            const Waypoint& now = waypoints[i];
            if (!now.node) break;
            const float dt = Time::DeltaTime();
            if (!disableRotation)
                car->SetRotation(math::RotateTowards(car->Rotation(), targetRotation, rotationSpeed * dt));
            car->SetPosition(math::MoveTowards(car->Position(), now.node->Position(), now.moveSpeed * dt));
            SpinWheels(now.moveSpeed);
        }
        // The car finishes the leg it is on before obeying a stop.
        if (stopAtWaypoint) stopped = true;
    }
    // Must be cleared before the next lap starts, as that lap reads it to decide on the jump to
    // the start.
    firstLoop = false;
    if (repeat && !stopAtWaypoint) {
        // A lap that never waited (every node where the car stands) would start the next one inside this frame
        // without end.
        if (Time::FrameCount() == startFrame) co_await Wait::NextFrame();
        // The next loop takes over the wheels; spinning here as well would add one more endless loop per lap.
        StartSequence(TravelRoute());
        co_return;
    }
    // Not reached while the route repeats, so routeDone marks a route that has really ended.
    routeDone = true;
    if (keepWheelsTurning) co_await SpinForEver();
}

}  // namespace zv
