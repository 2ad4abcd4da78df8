/*
 * Rides a player rig along waypoint routes and checks timing, final pose, fired triggers and what
 * happens when something is missing or destroyed on the way. A Rider on an object of its own
 * awaits the rig's route and records when that wait ends, so it can still report after the rig is
 * gone. Tests fill the route before calling Ride, then step the engine until the rider is done.
 * Expected times come from distance over speed, turning at 180 degrees per second and the stop at
 * a node.
 */
#include "support/EngineFixture.h"

#include "platform/engine/Time.h"
#include "player/PlayerCharacter.h"
#include "session/TriggerWaypoint.h"
#include "session/Waypoint.h"

#include <gtest/gtest.h>

#include <vector>

namespace zv::test {
namespace {

// Counts what an arriving rig fires at it.
class CountingTrigger : public Triggerable {
public:
    int triggered = 0;
    int reset = 0;
    double firstTime = -1;
    void Trigger() override {
        if (firstTime < 0) firstTime = Time::GameTime();
        ++triggered;
    }
    void ResetTrigger() override { ++reset; }
};

// Stands for the run sequence: rides a route and notes when the ride is over.
class Rider : public Component {
public:
    bool done = false;
    double doneTime = -1;
    // The sequence runs at once up to its first wait; MissingRouteLogsAndEndsAtOnce relies on that
    // by finding done set without a step.
    void Ride(PlayerCharacter* rig, std::vector<Waypoint>* route) { StartSequence(RideAndNote(rig, route)); }

private:
    Sequence RideAndNote(PlayerCharacter* rig, std::vector<Waypoint>* route) {
        // Control has to come back here however the ride ends, even when the rig is destroyed, or
        // the caller would wait for good.
        co_await rig->MoveRoute(route);
        done = true;
        doneTime = Time::GameTime();
    }
};

class RouteTest : public EngineFixture {
protected:
    RouteTest() {
        rigObject = Make("Rig");
        rig = rigObject->AddComponent<PlayerCharacter>();
        rider = Make("RunSequence")->AddComponent<Rider>();
    }

    SceneObject* Node(Vec3 position, float yaw = 0) {
        SceneObject* node = Make("Node");
        node->SetPositionAndRotation(position, math::Euler(0, yaw, 0));
        return node;
    }

    // Steps until the ride ends; returns the game time it took.
    double RideToEnd(int maxFrames = 2000) {
        double start = Time::GameTime();
        rider->Ride(rig, &route);
        // EXPECT rather than ASSERT because the function returns a value. If the ride never ends,
        // doneTime stays -1 and the result is no real duration.
        EXPECT_TRUE(StepUntil([&] { return rider->done; }, maxFrames));
        return rider->doneTime - start;
    }

    SceneObject* rigObject = nullptr;
    PlayerCharacter* rig = nullptr;
    Rider* rider = nullptr;
    std::vector<Waypoint> route;
};

TEST_F(RouteTest, RidesEachLegAtItsSpeedAndWaitsItsDelay) {
    // 3 units at 3/s, a 0.5 s stop, then 4 units at 2/s: about 3.5 s in all.
    route.emplace_back(Node({0, 0, 3}), std::vector<InteractPlayer>{}, 0.5f, 3.0f, nullptr);
    // Delay and speed are the third and fourth arguments; the speed is that of the leg leading to
    // this node, the delay the stop once there.
    route.emplace_back(Node({0, 0, 7}), std::vector<InteractPlayer>{}, 0.0f, 2.0f, nullptr);
    double took = RideToEnd();
    EXPECT_NEAR(took, 3.5, 0.1);
    EXPECT_TRUE(math::Arrived(rigObject->Position(), Vec3(0, 0, 7)));
}

TEST_F(RouteTest, NearZeroSpeedRidesAtThreeAndIsWrittenBack) {
    route.emplace_back(Node({0, 0, 6}), std::vector<InteractPlayer>{}, 0.0f, 0.0f, nullptr);
    double took = RideToEnd();
    EXPECT_NEAR(took, 2.0, 0.1);
    // The replacement speed is stored in the caller's own route, not merely used for the ride.
    EXPECT_FLOAT_EQ(route[0].moveSpeed, 3.0f);
}

TEST_F(RouteTest, TurnsToTheNodeRotationAndFiresTriggersOnArrival) {
    auto* trigger = Make("Door")->AddComponent<CountingTrigger>();
    auto* resettable = Make("Lamp")->AddComponent<CountingTrigger>();
    // The last field chooses the call: false leads to Trigger, true to ResetTrigger instead.
    std::vector<InteractPlayer> triggers{{trigger, 0, false}, {resettable, 0, true}};
    route.emplace_back(Node({0, 0, 3}, 90), triggers, 0.0f, 3.0f, nullptr);

    // 3 units at 3/s take one second, so the 0.95 below tells firing on arrival apart from firing
    // on the way.
    double start = Time::GameTime();
    rider->Ride(rig, &route);
    ASSERT_TRUE(StepUntil([&] { return rider->done; }, 600));
    EXPECT_EQ(trigger->triggered, 1);
    EXPECT_EQ(resettable->reset, 1);
    EXPECT_EQ(resettable->triggered, 0);
    // Fired once the rig stands there, not on the way.
    EXPECT_GT(trigger->firstTime - start, 0.95);
    EXPECT_TRUE(math::SameRotation(rigObject->Rotation(), math::Euler(0, 90, 0)));
}

TEST_F(RouteTest, RigOnTheFirstWaypointOnlyTurnsFiresAndWaits) {
    auto* trigger = Make("Door")->AddComponent<CountingTrigger>();
    // 90 degrees at 180 per second, then a one-second stop.
    route.emplace_back(Node({0, 0, 0}, 90), std::vector<InteractPlayer>{{trigger, 0, false}}, 1.0f, 3.0f, nullptr);
    double took = RideToEnd();
    EXPECT_NEAR(took, 1.5, 0.1);
    EXPECT_EQ(trigger->triggered, 1);
    EXPECT_TRUE(math::Arrived(rigObject->Position(), Vec3(0.0f)));
}

TEST_F(RouteTest, WaitsAtAWaypointUntilItsTriggerFires) {
    auto* gate = Make("Gate")->AddComponent<TriggerWaypoint>();
    route.emplace_back(Node({0, 0, 1}), std::vector<InteractPlayer>{}, 0.0f, 10.0f, gate);
    route.emplace_back(Node({0, 0, 2}), std::vector<InteractPlayer>{}, 0.0f, 10.0f, nullptr);
    rider->Ride(rig, &route);
    // The first leg takes 0.1 s at 10/s, so after 120 frames it is the gate that holds the ride.
    Step(120);
    EXPECT_FALSE(rider->done);
    EXPECT_TRUE(math::Arrived(rigObject->Position(), Vec3(0, 0, 1)));

    gate->Trigger();
    ASSERT_TRUE(StepUntil([&] { return rider->done; }, 60));
    EXPECT_TRUE(math::Arrived(rigObject->Position(), Vec3(0, 0, 2)));
}

TEST_F(RouteTest, AGateDestroyedWhileWaitingLetsTheRideGoOn) {
    SceneObject* gateObject = Make("Gate");
    auto* gate = gateObject->AddComponent<TriggerWaypoint>();
    route.emplace_back(Node({0, 0, 1}), std::vector<InteractPlayer>{}, 0.0f, 10.0f, gate);
    rider->Ride(rig, &route);
    Step(60);
    EXPECT_FALSE(rider->done);
    Component::Destroy(gateObject);
    EXPECT_TRUE(StepUntil([&] { return rider->done; }, 5));
}

TEST_F(RouteTest, MissingRouteLogsAndEndsAtOnce) {
    rider->Ride(rig, nullptr);
    EXPECT_TRUE(rider->done);
    EXPECT_TRUE(log.Contains(Log::Level::Error, "Route Error"));
}

// Unlike a null route, an empty one still waits a frame before it ends.
TEST_F(RouteTest, EmptyRouteEndsAfterOneFrame) {
    rider->Ride(rig, &route);
    EXPECT_FALSE(rider->done);
    Step();
    EXPECT_TRUE(rider->done);
}

TEST_F(RouteTest, DestroyedTriggerIsSkipped) {
    SceneObject* doorObject = Make("Door");
    auto* door = doorObject->AddComponent<CountingTrigger>();
    auto* other = Make("Other")->AddComponent<CountingTrigger>();
    route.emplace_back(Node({0, 0, 1}), std::vector<InteractPlayer>{{door, 0, false}, {other, 0, false}}, 0.0f, 3.0f,
                       nullptr);
    // The route still refers to the destroyed door; the ride has to pass over it and go on to the
    // next trigger.
    Component::Destroy(doorObject);
    Step();
    RideToEnd();
    EXPECT_EQ(other->triggered, 1);
}

TEST_F(RouteTest, RigDestroyedMidRideEndsTheCallersWait) {
    route.emplace_back(Node({0, 0, 30}), std::vector<InteractPlayer>{}, 0.0f, 3.0f, nullptr);
    rider->Ride(rig, &route);
    Step(30);
    Component::Destroy(rigObject);
    EXPECT_TRUE(StepUntil([&] { return rider->done; }, 5));
}

TEST_F(RouteTest, RouteIsReadWhenTheRideStarts) {
    // The caller's record may go away mid-ride (a bonus entrance's own route); the ride goes on.
    auto owned = std::make_unique<std::vector<Waypoint>>();
    owned->emplace_back(Node({0, 0, 1}), std::vector<InteractPlayer>{}, 0.0f, 3.0f, nullptr);
    rider->Ride(rig, owned.get());
    // Ride has returned at its first wait, and the vector is freed here. Whatever the ride needs
    // later must have been read by then.
    owned.reset();
    EXPECT_TRUE(StepUntil([&] { return rider->done; }, 120));
    EXPECT_TRUE(math::Arrived(rigObject->Position(), Vec3(0, 0, 1)));
}

}  // namespace
}  // namespace zv::test
