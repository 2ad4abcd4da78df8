#pragma once

#include "platform/animation/AnimationCurve.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sequence.h"
#include "session/Triggerable.h"
#include "session/Waypoint.h"

#include <vector>

namespace zv {

// A vehicle that drives a route of waypoints, turning its wheels and bobbing its body, once or in a loop.
// Each waypoint's triggers fire as the car sets off towards it; a stop request halts it for good.
class MovingCar : public Triggerable {
    ZV_COMPONENT(MovingCar)
public:
    bool stopAtWaypoint = false;
    float defaultMoveSpeed = 4;
    float wheelSpeedOverride = 8;
    float rotationSpeed = 360;
    float wheelRotationFactor = 114.65f;
    Vec3 wheelRotationDirection{-1, 0, 0};
    bool repeat = false;
    bool waitForInitialTouch = false;
    bool waitForTrigger = false;
    bool teleportToStartPoint = false;
    bool disableRotation = false;
    bool disableVerticalRotation = false;
    bool keepWheelsTurning = false;
    Ref<SceneObject> carBody;
    std::vector<Ref<SceneObject>> wheels = std::vector<Ref<SceneObject>>(4);
    float bobHeight = 0;
    float bobSpeed = 1;
    AnimationCurve bodyBob;
    Vec3 bobEulerStart{0, 0, 0};
    Vec3 bobEulerEnd{0, 0, 0};
    AnimationCurve bodyRotBob;
    std::vector<Waypoint> waypoints;
    // Run-time.
    float bobTotal = 0;
    Quat bobRotStart = math::Identity();
    Quat bobRotEnd = math::Identity();
    bool firstLoop = true;
    bool travelCRStarted = false;
    int currentWaypoint = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Trigger() override;
    void ResetTrigger() override;

    // The last body-bob value.
    float bobEvaluation() const { return lastBob; }
    // Route sequences running now: one while driving; none once it has ended or idles.
    int RunningRoutes() const { return runningRoutes; }
    // The wheel-spinning loops that never end (at most one).
    int EndlessSpins() const { return endlessSpins; }
    // The route has reached its end, or its stop, and no further lap follows.
    bool RouteDone() const { return routeDone; }

    void SpinWheels(float speed);
    Sequence TravelRoute();

    static void DescribeFields(FieldTable<MovingCar>& t);

private:
    Sequence SpinForEver();
    void StartRoute();
    Quat LookFromCarTo(const Vec3& target) const;

    float lastBob = 0;
    bool routeDone = false;
    int runningRoutes = 0;
    int endlessSpins = 0;
};

}  // namespace zv
