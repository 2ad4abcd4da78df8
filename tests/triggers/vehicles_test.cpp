/*
 * Loads small scenes written as JSON and checks the doors, cars, roads, train, ram, planks and
 * boat in them frame by frame. A test usually loads its scene, steps once so that components
 * start, fires a trigger through the game's own interaction call, then steps a computed number of
 * frames and compares poses, sounds and haptic taps. Probe triggers log their calls to the
 * fixture's journal once they are wired to it. Frames last a sixtieth of a second, so the step
 * counts follow from the distances, speeds and durations in each scene.
 */
#include "LivingLevelFixture.h"

#include "platform/engine/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Image.h"
#include "triggers/FallOffVehicle.h"
#include "triggers/LocomotiveController.h"
#include "triggers/MovingCar.h"
#include "triggers/RoadZ.h"
#include "triggers/TriggerDoor.h"
#include "triggers/TriggerDoorElevator.h"
#include "triggers/TriggerPirateRescue.h"
#include "triggers/TriggerPlankDisembark.h"
#include "triggers/TriggerPlayerPlank.h"
#include "triggers/TriggerRam.h"
#include "triggers/TriggerTruckStop.h"
#include "ui/UIControl.h"
#include "ui/UITransition.h"

#include <functional>

using namespace zv;
using namespace zv::test;
using Effect = HapticsService::Effect;
using ::testing::ElementsAre;

class Vehicles : public LivingLevelFixture {
protected:
    // Gives null both for a missing object and for an object without that component. The pointer
    // belongs to the scene loaded at the time, so look it up again after another Load.
    template <typename T>
    T* Get(const std::string& path) {
        SceneObject* o = loaded->Find(path);
        return o ? o->GetComponent<T>() : nullptr;
    }
    // Interacts with no delay, so tests can check flags, taps and journal entries right after the
    // call, before any step.
    void Fire(Triggerable* t, bool reset = false) { GameControl::Interact(InteractPlayer(t, 0, reset)); }
    // A probe made from JSON has no journal yet. Wire it before the first Step when its trigger
    // may fire in that step, or the call is missing from the list. The path must exist, as the
    // result is used unchecked.
    void WireProbe(const std::string& path) { Get<ProbeTrigger>(path)->journal = &journal; }
};

struct DoorCase {
    const char* kind;
    const char* objects;
    // What the test watches of the door, closed and open.
    std::function<Vec3(Scene&)> pose;
    Vec3 closed;
    Vec3 open;
    // A pointer to member, so the table can name a clip before the test applies it to the current
    // audio manager.
    AudioClipInfo AudioManager::*clip;  // nullptr: opens silently
    // True expects a tap for each of the two triggers fired during opening, false a single tap for
    // both.
    bool feedbackEveryTrigger;
};

// Every door opens to its pose in its time, closes back on reset, and gives its sound and tap on opening.
TEST_F(Vehicles, EveryDoorOpensClosesAndGivesItsFeedback) {
    // Turns the local forward axis by the door's rotation: a yaw of 90 degrees takes (0, 0, 1) to
    // (1, 0, 0), the open pose of the two hinged doors.
    auto forward = [](Scene& s) { return s.Find("Door")->LocalRotation() * Vec3(0, 0, 1); };
    // Each row picks the one vector that shows its door's motion. For the elevator it is left leaf
    // minus right leaf, so one value covers both: closed gives -0.5 - 0.5 = -1 in x, and open
    // gives 1.
    const DoorCase cases[] = {
        {"TriggerDoor",
         R"([{"name": "Door", "components": [{"type": "TriggerDoor", "triggerEuler": [0, 90, 0]}]}])",
         forward,
         {0, 0, 1},
         {1, 0, 0},
         &AudioManager::doorOpenSFX,
         false},
        {"TruckDoor",
         R"([{"name": "Door", "components": [{"type": "TruckDoor", "triggerEuler": [0, 90, 0]}]}])",
         forward,
         {0, 0, 1},
         {1, 0, 0},
         nullptr,
         false},
        {"TriggerDoorElevator",
         R"([{"name": "Door", "components": [{"type": "TriggerDoorElevator", "doors": ["Door/Left", "Door/Right"]}],
              "children": [{"name": "Left", "position": [-0.5, 0, 0]}, {"name": "Right", "position": [0.5, 0, 0]}]}])",
         [](Scene& s) { return s.Find("Door/Left")->LocalPosition() - s.Find("Door/Right")->LocalPosition(); },
         {-1, 0, 0},
         {1, 0, 0},
         &AudioManager::doorOpenSFX,
         false},
        {"TriggerDoorGameshow",
         R"([{"name": "Door", "position": [1, 3, 0], "components": [{"type": "TriggerDoorGameshow"}]}])",
         [](Scene& s) { return s.Find("Door")->Position(); },
         {1, 3, 0},
         {1, 0.5f, 0},
         &AudioManager::alienDoorOpenSFX,
         true},
        {"TriggerDoorSphincter",
         R"([{"name": "Door", "components": [{"type": "TriggerDoorSphincter", "doors": ["Door/Leaf"]}],
              "children": [{"name": "Leaf"}]}])",
         [](Scene& s) { return s.Find("Door/Leaf")->LocalScale(); },
         {1, 1, 1},
         {0, 1, 1},
         &AudioManager::alienDoorOpenSFX,
         true},
    };
    for (const DoorCase& c : cases) {
        SCOPED_TRACE(c.kind);
        ASSERT_TRUE(Load(c.objects)) << ::testing::PrintToString(errors);
        Step();
        // Reads the different kinds through their common base, which holds motionRunning; the cast
        // also fails the test if the scene made something else.
        auto* door = dynamic_cast<DoorTrigger*>(loaded->Find("Door")->GetComponent<Triggerable>());
        ASSERT_NE(door, nullptr);
        // Clears what loading or the previous row left behind, so that the counts below belong to
        // this door's opening alone.
        ForgetSounds();
        ForgetHaptics();
        ExpectNear(c.pose(*loaded), c.closed, 1e-4f, "closed at first");

        Fire(door);
        Fire(door);  // a second trigger while it opens
        // The && stops before the member pointer is used when it is null, so a silent door
        // compares false with false.
        EXPECT_EQ(c.clip != nullptr, c.clip && Played(audio->*(c.clip)));
        EXPECT_EQ(Haptics(Effect::LightTap), c.feedbackEveryTrigger ? 2 : 1);
        // Half a second is 30 frames; the extra one leaves room for the frame in which the motion
        // ends.
        Step(Frames(0.5f) + 1);
        EXPECT_FALSE(door->motionRunning);
        ExpectNear(c.pose(*loaded), c.open, 1e-4f, "open");

        ForgetHaptics();
        Fire(door, true);
        EXPECT_EQ(Haptics(Effect::LightTap), 0) << "closing is silent";
        Step(Frames(0.5f) + 1);
        ExpectNear(c.pose(*loaded), c.closed, 1e-4f, "closed again");
        EXPECT_FALSE(door->motionRunning);
    }
}

// Reversed half-way, a door closes from where it is, in the time it took to get there.
TEST_F(Vehicles, DoorResetHalfWayClosesFromItsCurrentAngleInHalfTheTime) {
    // The curve is a straight line from 0 to 1, so the angle follows the timer in proportion and
    // the half-way values can be worked out by hand.
    ASSERT_TRUE(Load(R"([{"name": "Door", "components": [{"type": "TriggerDoor", "triggerEuler": [0, 90, 0],
                                                          "openCurve": {"keys": [[0, 0, 1, 1], [1, 1, 1, 1]]}}]}])"));
    Step();
    auto* door = Get<TriggerDoor>("Door");
    SceneObject* leaf = loaded->Find("Door");
    Fire(door);
    // A quarter of a second is half the opening time, so the leaf stands at 45 of its 90 degrees.
    Step(Frames(0.25f));
    EXPECT_NEAR(door->timer, 0.25f, 1e-4f);
    EXPECT_NEAR(math::Angle(leaf->LocalRotation(), math::Identity()), 45.0f, 0.5f);
    Fire(door, true);
    // One frame short of the way back. At 90 degrees in 30 frames the leaf moves about 3 degrees a
    // frame, so it must still be visibly open here and shut after the next step.
    Step(Frames(0.25f) - 1);
    EXPECT_TRUE(door->motionRunning);
    EXPECT_GT(math::Angle(leaf->LocalRotation(), math::Identity()), 0.5f);
    Step();
    EXPECT_FALSE(door->motionRunning);
    // Compared exactly: the timer must be clamped to zero, not left a rounding error away from it.
    EXPECT_EQ(door->timer, 0.0f);
    EXPECT_TRUE(SameTurn(leaf->LocalRotation(), math::Identity()));
}

// An elevator leaf without an open position of its own stays put.
TEST_F(Vehicles, ElevatorLeafWithoutOpenPositionStaysPut) {
    // Two doors but a single openPosition entry, so Lift/B has no entry at its index.
    ASSERT_TRUE(Load(R"([{"name": "Lift", "components": [{"type": "TriggerDoorElevator", "openPosition": [[1, 0, 0]],
                                                           "doors": ["Lift/A", "Lift/B"]}],
                          "children": [{"name": "A"}, {"name": "B", "position": [0, 0, 2]}]}])"));
    Step();
    Fire(Get<TriggerDoorElevator>("Lift"));
    Step(Frames(0.5f) + 1);
    ExpectNear(loaded->Find("Lift/A")->LocalPosition(), {1, 0, 0}, 1e-4f, "A");
    ExpectNear(loaded->Find("Lift/B")->LocalPosition(), {0, 0, 2}, 1e-4f, "B");
}

// The route: waypoint 0 is where the car stands; each later waypoint's triggers fire as the car sets off for it,
// and the car drives there at that waypoint's speed (a speed of 0 takes the car's default) facing its way.
TEST_F(Vehicles, CarDrivesItsRouteFiringEachWaypointAsItSetsOff) {
    ASSERT_TRUE(Load(R"([
        {"name": "Car", "components": [{"type": "MovingCar", "waypoints": [
            {"node": "Route/P0"},
            {"node": "Route/P1", "moveSpeed": 5, "triggers": [{"triggerable": "Horn#ProbeTrigger"}]},
            {"node": "Route/P2", "moveSpeed": 0, "triggers": [{"triggerable": "Lights#ProbeTrigger"}]}]}]},
        {"name": "Route", "children": [{"name": "P0"}, {"name": "P1", "position": [0, 0, 5]},
                                       {"name": "P2", "position": [5, 0, 5]}]},
        {"name": "Horn", "components": [{"type": "ProbeTrigger"}]},
        {"name": "Lights", "components": [{"type": "ProbeTrigger"}]}
    ])"))
        << ::testing::PrintToString(errors);
    // Must come before the first Step, in which the car sets off for P1 and sounds the horn.
    WireProbe("Horn");
    WireProbe("Lights");
    auto* car = Get<MovingCar>("Car");
    SceneObject* body = loaded->Find("Car");
    // The zero is already replaced when loading ends, before any frame has run.
    EXPECT_EQ(car->waypoints[2].moveSpeed, 4.0f) << "a speed of 0 takes defaultMoveSpeed";
    Step();
    EXPECT_THAT(Calls(), ElementsAre("Horn trigger"));
    // currentWaypoint is the index the car is heading for, not the one it has left.
    EXPECT_EQ(car->currentWaypoint, 1);

    int frames = 0;
    while (!math::Arrived(body->Position(), {0, 0, 5}) && frames < 200) Step(), ++frames;
    EXPECT_NEAR(frames, 60, 1) << "5 units at 5 per second";
    Step();
    EXPECT_THAT(Calls(), ElementsAre("Horn trigger", "Lights trigger"));
    // Starts at one because the step above, which fired the lights, already belongs to this leg. 5
    // units at 4 per second take 1.25 s, or 75 frames.
    frames = 1;
    while (!math::Arrived(body->Position(), {5, 0, 5}) && frames < 200) Step(), ++frames;
    EXPECT_NEAR(frames, 75, 1) << "5 units at the default 4 per second";
    ExpectNear(body->Forward(), {1, 0, 0}, 1e-3f, "facing its last leg");
    // Half a second more, in which a car that went on or started over would leave its last
    // waypoint.
    Step(30);
    ExpectNear(body->Position(), {5, 0, 5}, 1e-5f, "a car that does not repeat stays at its last waypoint");
    EXPECT_EQ(car->RunningRoutes(), 0);
}

// With fewer than two waypoints the car only idles: wheels at wheelSpeedOverride, the body bobbing.
TEST_F(Vehicles, CarWithOneWaypointSpinsItsWheelsAndNeverMoves) {
    // The only waypoint is the car itself, so there is no leg to drive. The straight bob curve
    // makes the evaluation equal to the phase.
    ASSERT_TRUE(Load(R"([{"name": "Car", "position": [2, 0, 3], "components": [{"type": "MovingCar",
        "wheels": ["Car/Wheel"], "carBody": "Car/Body", "bobHeight": 0.5, "bobSpeed": 2,
        "bodyBob": {"keys": [[0, 0, 1, 1], [1, 1, 1, 1]]}, "bobEulerEnd": [0, 0, 10],
        "waypoints": [{"node": "Car"}]}],
        "children": [{"name": "Wheel"}, {"name": "Body"}]}])"));
    Step();
    auto* car = Get<MovingCar>("Car");
    SceneObject* wheel = loaded->Find("Car/Wheel");
    // Taken after the first step, so that only the 30 frames below count towards the turn.
    const Quat before = wheel->LocalRotation();
    Step(30);
    // 114.65 * 8 is 917.2 degrees a second, and over half a second 458.6: a full turn and 98.6
    // degrees more. Only the resulting orientation is compared.
    const Quat expected = before * math::AngleAxis(114.65f * 8 * kFrameSeconds * 30, Vec3(-1, 0, 0));
    EXPECT_TRUE(SameTurn(wheel->LocalRotation(), expected));
    ExpectNear(loaded->Find("Car")->Position(), {2, 0, 3}, 1e-6f, "never moves");
    SceneObject* body = loaded->Find("Car/Body");
    // bobSpeed acts as the period in seconds: a bobTotal of 0.5 gives 0.5 / 2 = 0.25, which lifts
    // the body by 0.5 * 0.25 = 0.125 and rolls it by 2.5 degrees.
    EXPECT_NEAR(car->bobEvaluation(), math::Repeat(car->bobTotal, 2) / 2, 1e-4f);
    EXPECT_NEAR(body->LocalPosition().y, 0.5f * car->bobEvaluation(), 1e-5f);
    EXPECT_TRUE(
        SameTurn(body->LocalRotation(), math::Slerp(math::Identity(), math::Euler(0, 0, 10), car->bobEvaluation())));
    EXPECT_EQ(car->EndlessSpins(), 1);
}

// Looping with the wheels kept turning: each lap hands over to the next, so however many laps have gone there is
// one route running, no endless spin left behind, and the bob advances once a frame.
TEST_F(Vehicles, RepeatingCarKeepsOneLoopAfterTenLaps) {
    // A lap is 1 unit at 10 per second, about 6 frames, so ten laps fit well within the 200 steps
    // allowed below.
    ASSERT_TRUE(Load(R"([
        {"name": "Car", "components": [{"type": "MovingCar", "repeat": true, "keepWheelsTurning": true,
            "teleportToStartPoint": true, "wheels": ["Car/Wheel"], "waypoints": [
            {"node": "Route/P0", "triggers": [{"triggerable": "Lap#ProbeTrigger"}]},
            {"node": "Route/P1", "moveSpeed": 10}]}], "children": [{"name": "Wheel"}]},
        {"name": "Route", "children": [{"name": "P0"}, {"name": "P1", "position": [0, 0, 1]}]},
        {"name": "Lap", "components": [{"type": "ProbeTrigger"}]}
    ])"));
    WireProbe("Lap");
    auto* car = Get<MovingCar>("Car");
    // Waypoint 0 fires the probe whenever a lap begins, so the eleventh entry means that ten laps
    // are complete.
    StepUntil([&] { return journal.size() >= 11; }, 200);
    ASSERT_GE(journal.size(), 11u) << "ten laps done";
    EXPECT_EQ(car->RunningRoutes(), 1);
    EXPECT_LE(car->EndlessSpins(), 1);
    EXPECT_EQ(car->EndlessSpins(), 0);
    // Spins left over from earlier laps would each add their own frame time to bobTotal, so its
    // growth over one step counts the spins at work.
    const float bob = car->bobTotal;
    Step();
    EXPECT_NEAR(car->bobTotal - bob, kFrameSeconds, 1e-5f) << "one spin a frame";
    // The lap is 1 unit long and the car may be anywhere on it, hence the wide tolerance.
    ExpectNear(loaded->Find("Car")->Position(), {0, 0, 0}, 1.01f, "the car stays on its lap");
}

// A truck stop listing waypoint 3 halts the car on its arrival there, and a later trigger does not start it again.
TEST_F(Vehicles, TruckStopHaltsTheCarAtTheListedWaypointForGood) {
    // At 6 units a second the car covers 0.1 a frame and reaches waypoint 3 in about 30 frames.
    // Without the halt, the 120 steps below would take it on to z = 4.
    ASSERT_TRUE(Load(R"([
        {"name": "Truck", "components": [{"type": "MovingCar", "waypoints": [
            {"node": "Road/P0"}, {"node": "Road/P1", "moveSpeed": 6}, {"node": "Road/P2", "moveSpeed": 6},
            {"node": "Road/P3", "moveSpeed": 6}, {"node": "Road/P4", "moveSpeed": 6}]}]},
        {"name": "Road", "children": [{"name": "P0"}, {"name": "P1", "position": [0, 0, 1]},
            {"name": "P2", "position": [0, 0, 2]}, {"name": "P3", "position": [0, 0, 3]}, {"name": "P4", "position": [0, 0, 4]}]},
        {"name": "Stop", "components": [{"type": "TriggerTruckStop", "movingCar": "Truck", "stopAtWaypoint": [3]}]}
    ])"));
    auto* stop = Get<TriggerTruckStop>("Stop");
    auto* car = Get<MovingCar>("Truck");
    Step();
    Fire(stop);
    EXPECT_TRUE(stop->stopping);
    Step(120);
    ExpectNear(loaded->Find("Truck")->Position(), {0, 0, 3}, 1e-5f, "halted at waypoint 3");
    // The stop has ended its watch, while the car keeps its own stopAtWaypoint flag set; the two
    // are separate states.
    EXPECT_FALSE(stop->stopping);
    EXPECT_TRUE(car->stopAtWaypoint);
    Fire(car);
    Step(60);
    ExpectNear(loaded->Find("Truck")->Position(), {0, 0, 3}, 1e-5f, "a stopped car does not start again");
}

// A truck stop whose waypoints the car has left behind for good stops watching at once and leaves the car alone.
TEST_F(Vehicles, TruckStopForAWaypointAlreadyPassedEndsItsWatch) {
    // The route does not repeat and the car is past waypoint 0 after the first step, so the listed
    // stop can't come up again.
    ASSERT_TRUE(Load(R"([
        {"name": "Truck", "components": [{"type": "MovingCar", "waypoints": [
            {"node": "Road/P0"}, {"node": "Road/P1", "moveSpeed": 6}]}]},
        {"name": "Road", "children": [{"name": "P0"}, {"name": "P1", "position": [0, 0, 1]}]},
        {"name": "Stop", "components": [{"type": "TriggerTruckStop", "movingCar": "Truck", "stopAtWaypoint": [0]}]}
    ])"));
    Step();
    auto* stop = Get<TriggerTruckStop>("Stop");
    Fire(stop);
    // Checked before any step: the stop decides within the trigger call that there is nothing to
    // wait for.
    EXPECT_FALSE(stop->stopping);
    Step(20);
    ExpectNear(loaded->Find("Truck")->Position(), {0, 0, 1}, 1e-5f, "drove on");
    Component::Destroy(loaded->Find("Truck"));
    // Gives the destruction a frame to take effect before the stop is fired at a car that is gone.
    Step();
    Fire(stop);
    EXPECT_FALSE(stop->stopping) << "no car, no watch";
}

// A truck stop listing a waypoint the route does not have stops watching once the route is over.
TEST_F(Vehicles, TruckStopForAWaypointBeyondTheRouteEndsWithTheRoute) {
    // Index 5 lies ahead of the car but past the last waypoint, index 1. The stop can't rule it
    // out by position, so it watches until the route is done.
    ASSERT_TRUE(Load(R"([
        {"name": "Truck", "components": [{"type": "MovingCar", "waypoints": [
            {"node": "Road/P0"}, {"node": "Road/P1", "moveSpeed": 6}]}]},
        {"name": "Road", "children": [{"name": "P0"}, {"name": "P1", "position": [0, 0, 1]}]},
        {"name": "Stop", "components": [{"type": "TriggerTruckStop", "movingCar": "Truck", "stopAtWaypoint": [5]}]}
    ])"));
    Step();
    auto* stop = Get<TriggerTruckStop>("Stop");
    Fire(stop);
    EXPECT_TRUE(stop->stopping) << "still on its way";
    Step(20);
    EXPECT_TRUE(Get<MovingCar>("Truck")->RouteDone());
    // One more frame for the stop to notice that the route has ended.
    Step();
    EXPECT_FALSE(stop->stopping);
}

// A car waiting for a trigger, or for the level's first press, stands still until then.
TEST_F(Vehicles, CarWaitsForItsTriggerOrTheFirstPress) {
    struct Case {
        // The JSON field to set to true; it is spliced into the scene text as a key.
        const char* flag;
        // What ends the wait: a trigger fired at the car itself, or the session's first press,
        // which needs no call on the car.
        std::function<void(MovingCar*)> release;
    };
    const Case cases[] = {
        {"waitForTrigger", [this](MovingCar* car) { Fire(car); }},
        {"waitForInitialTouch", [](MovingCar*) { GameSession::Current().initialTouch = true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flag);
        // Cleared for every case before loading, since a press left over from before would let the
        // car go at once.
        GameSession::Current().initialTouch = false;
        ASSERT_TRUE(Load(std::string(R"([{"name": "Car", "components": [{"type": "MovingCar", ")") + c.flag +
                         R"(": true, "waypoints": [{"node": "Car/P0"}, {"node": "Car/P1", "moveSpeed": 6}]}],
                         "children": [{"name": "P0"}, {"name": "P1", "position": [0, 0, 10]}]}])"));
        SceneObject* car = loaded->Find("Car");
        // The route nodes ride with the car in this scene, so the distance to P1 tells whether it drives.
        const Vec3 start = car->Position();
        Step(30);
        ExpectNear(car->Position(), start, 1e-6f, "waiting");
        c.release(car->GetComponent<MovingCar>());
        // Half a second at 6 units a second is about 3 units; the check asks for far less, as it
        // only tells driving from standing.
        Step(30);
        EXPECT_GT(glm::length(car->Position() - start), 0.5f) << "driving";
    }
}

struct RoadCase {
    float z;
    // The position after exactly one frame of motion.
    float zAfter;
    // Multiplies only the height: a piece 3 high at 0.4 becomes 1.2 high, with its width and depth
    // unchanged.
    float heightFraction;
};

// Pieces move by roadSpeed x frame time, wrap at roadEndZ, and are scaled down near both ends.
TEST_F(Vehicles, RoadPiecesScrollWrapAndGrowOutOfTheStart) {
    // One frame moves a piece 60 / 60 = 1 unit. The expected heights fit a ramp of 5 units, 5% of
    // the road, at either end: at z = 2 it is 2 / 5 = 0.4, and at 97.5 it is 2.5 / 5 = 0.5. The
    // last row goes from -3 to 97 by wrapping and then moves on to 98.
    const RoadCase cases[] = {
        {1, 2, 0.4f},          // 2% of the way: 40% of its height
        {50, 51, 1},           // the middle: full height
        {99.5f, 0.5f, 0.1f},   // wrapped round to the start
        {96.5f, 97.5f, 0.5f},  // sinking into the end
        {-3, 98, 0.4f},        // placed behind the start: wraps, keeping its place in the row
    };
    std::string pieces;
    std::string refs;
    // Builds two JSON lists side by side, the pieces and the paths that refer to them, with a
    // comma before every entry but the first. The index in the name ties a piece to its row in the
    // table.
    for (size_t i = 0; i < std::size(cases); ++i) {
        const std::string name = "Piece" + std::to_string(i);
        pieces += std::string(i ? "," : "") + R"({"name": ")" + name + R"(", "position": [0, 0, )" +
                  std::to_string(cases[i].z) + R"(], "scale": [2, 3, 4]})";
        refs += std::string(i ? "," : "") + "\"Road/" + name + "\"";
    }
    ASSERT_TRUE(Load(R"([{"name": "Road", "components": [{"type": "RoadZ", "roadEndZ": 100, "roadSpeed": 60,
                         "roadPieces": [)" +
                     refs + R"(]}], "children": [)" + pieces + "]}]"))
        << ::testing::PrintToString(errors);
    // The road must not move in this step, or every zAfter below would be a unit too small.
    Step();
    auto* road = Get<RoadZ>("Road");
    EXPECT_FALSE(road->moveRoad);
    Fire(road);
    Step();
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].z);
        SceneObject* piece = loaded->Find("Road/Piece" + std::to_string(i));
        EXPECT_NEAR(piece->Position().z, cases[i].zAfter, 1e-3f);
        ExpectNear(piece->LocalScale(), {2, 3 * cases[i].heightFraction, 4}, 1e-3f, "scale");
    }
    Fire(road, true);
    // Read after the reset, so any further movement shows up as an exact difference.
    const float z = loaded->Find("Road/Piece1")->Position().z;
    Step(3);
    EXPECT_EQ(loaded->Find("Road/Piece1")->Position().z, z) << "a reset stops the road";
}

// A road whose end is at or before its start is refused at load, and one made in code stays still.
TEST_F(Vehicles, RoadWithoutALengthIsRefusedAndStaysStill) {
    EXPECT_TRUE(LoadFails(R"([{"name": "Road", "components": [{"type": "RoadZ", "roadEndZ": 0}]}])"));
    EXPECT_THAT(errors, ::testing::Contains(::testing::HasSubstr("roadEndZ")));
    // Built without the loader, so the refusal at load doesn't apply. With startsMoving set and a
    // negative length, the component itself has to notice, leave the piece's place and scale
    // alone, and log an error.
    auto* road = Make("Road")->AddComponent<RoadZ>();
    SceneObject* piece = Make("Piece");
    piece->SetPosition({0, 0, 5});
    road->roadPieces = {piece};
    road->roadEndZ = -1;
    road->startsMoving = true;
    Step(3);
    EXPECT_EQ(piece->Position().z, 5.0f);
    EXPECT_EQ(piece->LocalScale(), Vec3(1));
    EXPECT_GE(log.Count(Log::Level::Error), 1);
}

// The train: wheels turn opposite ways on each side, the rods follow the crank, and the crank angle stays within a
// turn however long the ride.
TEST_F(Vehicles, LocomotiveTurnsWheelsAndRodsAndKeepsItsAngleWithinATurn) {
    // The scene gives the component no references: it finds wheels and rods by their object names,
    // so renaming a child here takes that part out of the motion.
    ASSERT_TRUE(Load(R"([{"name": "Train", "components": [{"type": "locomotiveController"}], "children": [
        {"name": "Body", "children": [{"name": "lodL1", "position": [1, 0.5, 2]}, {"name": "lodL2"}, {"name": "lodL3", "position": [0, 1, 0]},
                                      {"name": "lodR1"}, {"name": "lodR2"}, {"name": "lodR3"}]},
        {"name": "wheelL1"}, {"name": "wheelL2"}, {"name": "wheelR1"}, {"name": "wheelR2"}]}])"))
        << ::testing::PrintToString(errors);
    Step();
    auto* train = Get<LocomotiveController>("Train");
    EXPECT_TRUE(train->useLod);
    // Ten seconds of running, to give the crank angle time to pass a full turn and be wrapped.
    Step(600);
    EXPECT_GE(train->deg, 0.0f);
    EXPECT_LT(train->deg, 360.0f);
    const float r = train->deg * math::kDeg2Rad;
    // Rod 1 runs on a circle of radius 0.3 whose centre lies 0.3 above its rest position. At 90
    // degrees that is y = 0.5 + 0.3 + 0.3 = 1.1 with x back at 1; z never changes.
    ExpectNear(loaded->Find("Train/Body/lodL1")->LocalPosition(),
               {1 + 0.3f * std::cos(r), 0.5f + 0.3f + 0.3f * std::sin(r), 2}, 1e-3f, "rod 1");
    // Rod 3 only slides along x, a quarter turn behind: 0 at 90 degrees and -0.3 at 180.
    ExpectNear(loaded->Find("Train/Body/lodL3")->LocalPosition(),
               {-0.3f * std::sin((train->deg - 90) * math::kDeg2Rad), 1, 0}, 1e-3f, "rod 3");
    const Quat left = loaded->Find("Train/wheelL1")->LocalRotation();
    const Quat right = loaded->Find("Train/wheelR1")->LocalRotation();
    EXPECT_TRUE(SameTurn(left, glm::inverse(right)));
    // Needed beside the mirror check, which two wheels that never turned would pass as well.
    EXPECT_FALSE(SameTurn(left, math::Identity()));
}

// Rods are optional: without them useLod stays false and the wheel still turns. The single wheel
// also shows that the other named wheels may be absent.
TEST_F(Vehicles, TrainWithoutRodsOnlyTurnsItsWheels) {
    ASSERT_TRUE(Load(R"([{"name": "Train", "components": [{"type": "locomotiveController"}],
                          "children": [{"name": "wheelL1"}]}])"));
    Step(5);
    EXPECT_FALSE(Get<LocomotiveController>("Train")->useLod);
    EXPECT_FALSE(SameTurn(loaded->Find("Train/wheelL1")->LocalRotation(), math::Identity()));
}

// Thrown off: the thrower and the character leave the vehicle, and the character goes along its waypoints,
// firing their triggers on the way, facing where it goes.
TEST_F(Vehicles, FallOffVehicleCarriesTheCharacterAlongItsRoute) {
    // The rider and the thrower both start under the truck, so the tests below can tell from the
    // hierarchy whether they were moved to the street.
    ASSERT_TRUE(Load(R"([
        {"name": "Truck", "position": [0, 1, 0], "children": [
            {"name": "Rider"},
            {"name": "Thrower", "components": [{"type": "FallOffVehicle", "characterToMove": "Truck/Rider",
                "parentAfterFalling": "Street", "faceDirection": true, "waypoints": [
                    {"node": "Street/A", "moveSpeed": 6, "triggers": [{"triggerable": "Thud#ProbeTrigger"}]},
                    {"node": "Street/B", "moveSpeed": 6, "moveDelay": 0.1}]}]}]},
        {"name": "Street", "children": [{"name": "A", "position": [3, 0, 0]}, {"name": "B", "position": [3, 0, 3]}]},
        {"name": "Thud", "components": [{"type": "ProbeTrigger"}]}
    ])"));
    WireProbe("Thud");
    Step();
    auto* fall = Get<FallOffVehicle>("Truck/Thrower");
    SceneObject* street = loaded->Find("Street");
    Fire(fall);
    EXPECT_TRUE(fall->moving);
    // No step has run yet: the first waypoint's trigger fires within the call, as the rider sets
    // off.
    EXPECT_THAT(Calls(), ElementsAre("Thud trigger"));
    // Searching below the street, not the whole scene, is what proves the change of parent.
    SceneObject* rider = street->Find("Rider");
    ASSERT_NE(rider, nullptr) << "the rider is now the street's";
    EXPECT_NE(street->Find("Thrower"), nullptr);
    ASSERT_TRUE(StepUntil([&] { return !fall->moving; }, 300));
    ExpectNear(rider->Position(), {3, 0, 3}, 1e-5f, "at the last waypoint");
    ExpectNear(rider->Forward(), {0, 0, 1}, 1e-3f, "facing its last leg");
    Fire(fall);
    EXPECT_EQ(journal.size(), 2u) << "a second throw runs the route again";
}

// The ram swings into the door and back until reset, then drops under physics and is not worked again.
TEST_F(Vehicles, RamCyclesUntilResetThenDropsAndStaysDropped) {
    // The times add up to one cycle of 0.1 + 0.2 + 0.1 + 0.2 = 0.6 s, or 36 frames, so each wait
    // of 60 frames below is long enough for the next stage.
    ASSERT_TRUE(Load(R"([
        {"name": "Ram", "components": [{"type": "Rigidbody", "isKinematic": true, "useGravity": false},
            {"type": "TriggerRam", "windUpGO": "WindUp", "doorHitGO": "DoorHit", "ramRB": "Ram", "windUpWait": 0.1,
             "doorHitTime": 0.2, "doorHitWait": 0.1, "windUpTime": 0.2}]},
        {"name": "WindUp", "position": [0, 0, 0]}, {"name": "DoorHit", "position": [0, 0, 2]}
    ])"))
        << ::testing::PrintToString(errors);
    Step();
    auto* ram = Get<TriggerRam>("Ram");
    auto* rb = Get<Rigidbody>("Ram");
    SceneObject* body = loaded->Find("Ram");
    Fire(ram);
    // The crash sound marks the moment of impact, so the position, tap and camera shake are
    // checked in that same frame.
    ASSERT_TRUE(StepUntil([&] { return Played(audio->carCrashSFX); }, 60));
    ExpectNear(body->Position(), {0, 0, 2}, 1e-5f, "at the door");
    EXPECT_EQ(Haptics(Effect::HeavyTap), 1);
    EXPECT_TRUE(camControl->cameraShaking);
    ASSERT_TRUE(StepUntil([&] { return glm::length(body->Position()) < 1e-5f; }, 60)) << "walked back";
    // Without this the first crash would still count as played and the wait for the second would
    // end at once.
    ForgetSounds();
    ASSERT_TRUE(StepUntil([&] { return Played(audio->carCrashSFX); }, 60)) << "and again";
    // The body stays kinematic through the cycle, so that the swing and not physics sets its
    // position.
    EXPECT_TRUE(rb->IsKinematic());

    Fire(ram, true);
    Step();
    EXPECT_FALSE(rb->IsKinematic());
    EXPECT_TRUE(rb->UseGravity());
    Fire(ram);
    EXPECT_FALSE(ram->ramming) << "physics owns a dropped ram";
    EXPECT_GE(log.Count(Log::Level::Warning), 1);
}

// The boarding plank slides out, then rocks with the ship's bob; a reset stops the rocking.
TEST_F(Vehicles, PlankSlidesOutAndRocksWithTheShip) {
    // With one waypoint the ship idles in place but keeps bobbing, which is the motion the plank
    // takes over.
    ASSERT_TRUE(Load(R"([
        {"name": "Ship", "components": [{"type": "MovingCar", "carBody": "Ship/Hull", "bobSpeed": 1,
            "bodyBob": {"keys": [[0, 0, 1, 1], [1, 1, 1, 1]]}, "waypoints": [{"node": "Ship"}]}],
         "children": [{"name": "Hull"}, {"name": "Plank", "components": [{"type": "TriggerPlankDisembark",
            "pirateShipMover": "Ship", "deployPlankEndPos": [0, 0, 2], "bobTopEuler": [10, 0, 0], "bobBotEuler": [-10, 0, 0]}]}]}
    ])"));
    Step();
    auto* plank = Get<TriggerPlankDisembark>("Ship/Plank");
    auto* ship = Get<MovingCar>("Ship");
    SceneObject* board = loaded->Find("Ship/Plank");
    Fire(plank);
    // 2 units at 10 per second take 0.2 s, or 12 frames, and one more for the end of the slide.
    Step(Frames(0.2f) + 1);
    ExpectNear(board->LocalPosition(), {0, 0, 2}, 1e-5f, "slid out at 10 per second");
    Step(10);
    // Works out the pose afresh at each call from the ship's bob at that moment: one end at 0, the
    // other at 1, and level half-way between 10 and -10 degrees.
    auto wanted = [&] { return math::Slerp(plank->bobTopRot, plank->bobBotRot, ship->bobEvaluation()); };
    EXPECT_TRUE(SameTurn(board->LocalRotation(), wanted()));
    Step(7);
    EXPECT_TRUE(SameTurn(board->LocalRotation(), wanted())) << "follows the bob";
    Fire(plank, true);
    Step();
    // Taken a frame after the reset. The ship goes on bobbing, so the board must both keep this
    // pose and drift away from the wanted one.
    const Quat held = board->LocalRotation();
    Step(10);
    EXPECT_TRUE(SameTurn(board->LocalRotation(), held));
    EXPECT_FALSE(SameTurn(board->LocalRotation(), wanted()));
}

// The plank walk happens once: the player drops to the sea with a shake, a tap and a splash.
TEST_F(Vehicles, PlayerPlankDropsThePlayerIntoTheSeaOnce) {
    ASSERT_TRUE(Load(R"([{"name": "Plank", "components": [{"type": "TriggerPlayerPlank", "fallTime": 1,
                          "fallPos": [0, -5, 10], "xCurve": {"keys": [[0, 0, 0, 0], [1, 1, 0, 0]]}}]}])"));
    auto* walk = Get<TriggerPlayerPlank>("Plank");
    // The splash tints and shows a background panel, so the test builds just that much of the
    // interface before the fall begins.
    auto* ui = Make("Interface")->AddComponent<UIControl>();
    SceneObject* panelObject = Make("Background Panel", ui->Owner());
    auto* panelImage = panelObject->AddComponent<Image>();
    ui->backGroundImage = panelImage;
    ui->backgroundPanel = panelObject->AddComponent<UITransition>();
    // Starts hidden, so finding it active later shows that the splash turned it on.
    panelObject->SetActive(false);
    SceneObject* rig = player->Owner();
    rig->SetPosition({0, 2, 0});
    // A reset interaction starts the walk here, and the shake and the first tap come within the
    // call.
    Fire(walk, true);
    EXPECT_TRUE(camControl->cameraShaking);
    EXPECT_EQ(Haptics(Effect::HeavyTap), 1);
    // Half of the one-second fall: z is 5 of 10, and y has dropped half of the 7 units from 2 to
    // -5, to -1.5.
    Step(Frames(0.5f));
    EXPECT_NEAR(rig->Position().z, 5, 0.2f) << "z goes linearly";
    EXPECT_NEAR(rig->Position().y, 2 - 7 * 0.5f, 0.2f);
    EXPECT_FALSE(Played(audio->waterImpactSFX));
    // Brings the fall to about 0.87 s, just past the 85% mark but before the landing.
    Step(Frames(0.37f));
    EXPECT_TRUE(Played(audio->waterImpactSFX)) << "the splash, once 85% of the way down";
    EXPECT_TRUE(panelObject->ActiveSelf()) << "the sea washes over the screen";
    EXPECT_EQ(panelImage->color, (Color{0, 0.3f, 0.5f, 1}));
    Step(Frames(0.13f) + 1);
    EXPECT_EQ(Haptics(Effect::HeavyTap), 2);
    ExpectNear(rig->Position(), {0, -5, 10}, 1e-5f, "in the sea");
    // Puts the player back on the plank. The 70 steps that follow are longer than a whole fall, so
    // a second drop would be seen.
    rig->SetPosition({0, 2, 0});
    Fire(walk);
    Step(70);
    ExpectNear(rig->Position(), {0, 2, 0}, 1e-6f, "only once");
    EXPECT_EQ(Haptics(Effect::HeavyTap), 2);
}

// The rescue boat crosses far off, comes in close at its on-screen points and lowers its gang plank.
TEST_F(Vehicles, PirateRescueBringsTheBoatInAndLowersThePlank) {
    // The boat's own car component waits for a trigger and has no waypoints, so whatever moves the
    // boat comes from the rescue.
    ASSERT_TRUE(Load(R"([
        {"name": "Boat", "components": [{"type": "MovingCar", "waitForTrigger": true, "waypoints": []}]},
        {"name": "Plank"},
        {"name": "Points", "children": [{"name": "Off1", "position": [-50, 0, 80]}, {"name": "Off2", "position": [50, 0, 80]},
            {"name": "On1", "position": [-10, 0, 20], "rotation": [0, 90, 0]}, {"name": "On2", "position": [0, 0, 20]},
            {"name": "Plank1", "position": [0, 1, 18]}, {"name": "Plank2", "position": [0, 0, 15], "rotation": [30, 0, 0]}]},
        {"name": "Rescue", "components": [{"type": "TriggerPirateRescue", "boat": "Boat", "offscreenMoveTime": 0.5,
            "moveOffScreen": ["Points/Off1", "Points/Off2"], "onScreenMoveTime": 0.5, "moveOnScreen": ["Points/On1", "Points/On2"],
            "closeScale": [2, 2, 2], "gangPlankTime": 0.25, "gangPlank": "Plank", "moveGangPlank": ["Points/Plank1", "Points/Plank2"]}]}
    ])"))
        << ::testing::PrintToString(errors);
    Step();
    auto* rescue = Get<TriggerPirateRescue>("Rescue");
    SceneObject* boat = loaded->Find("Boat");
    Fire(rescue);
    // The boat crosses 100 units in 30 frames, over 3 units a frame, so being a single frame off
    // would miss the 0.5 tolerance.
    Step(Frames(0.25f));
    ExpectNear(boat->Position(), {0, 0, 80}, 0.5f, "half-way across, far off");
    Fire(rescue);  // a second one while it runs is ignored
    // The crossing, the approach and the plank take 0.5 + 0.5 + 0.25 = 1.25 s, or 75 frames, well
    // inside the limit.
    ASSERT_TRUE(StepUntil([&] { return !rescue->Running(); }, 120));
    ExpectNear(boat->Position(), {0, 0, 20}, 1e-5f, "close in");
    ExpectNear(boat->LocalScale(), {2, 2, 2}, 1e-6f, "close scale");
    // The boat keeps the rotation of the first on-screen point although it ends at the second,
    // which has none; the plank below ends with the rotation of its last point.
    EXPECT_TRUE(SameTurn(boat->Rotation(), math::Euler(0, 90, 0)));
    SceneObject* plank = loaded->Find("Plank");
    ExpectNear(plank->Position(), {0, 0, 15}, 1e-5f, "plank down");
    EXPECT_TRUE(SameTurn(plank->Rotation(), math::Euler(30, 0, 0)));
    // A single tap in spite of two triggers, which confirms that the second one started nothing.
    EXPECT_EQ(Haptics(Effect::HeavyTap), 1);
    EXPECT_TRUE(camControl->cameraShaking);
}
