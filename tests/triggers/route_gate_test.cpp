/*
 * Checks how a ride along a route treats the triggers and gates hung on its waypoints. Each test
 * fills the route, starts the ride as a coroutine and steps the engine until a condition holds or
 * a frame limit runs out. Probe triggers write each call, its game time and the rig's position at
 * that moment into a shared journal, which the tests read back.
 */
#include "TriggerFixture.h"

#include "player/PlayerCharacter.h"
#include "session/TriggerWaypoint.h"
#include "session/Waypoint.h"

using namespace zv;
using namespace zv::test;
using ::testing::ElementsAre;

// The rig rides a short route; waypoints hang their triggers and gates on it.
class RouteGate : public TriggerFixture {
protected:
    void SetUp() override {
        TriggerFixture::SetUp();
        MakeLevelCurrent();
        rig = Make("Rig")->AddComponent<PlayerCharacter>();
        rig->rotationSpeedWaypoint = 0;  // no turn after arrival: the tests count frames from arrival
    }
    SceneObject* Node(const std::string& name, Vec3 at) {
        SceneObject* n = Make(name);
        n->SetPosition(at);
        return n;
    }
    void Ride() { rig->StartSequence(RideAll()); }
    // Sets done only after the whole route has been awaited, so a ride held at a gate leaves it
    // false.
    Sequence RideAll() {
        co_await rig->MoveRoute(route);
        done = true;
    }
    bool At(SceneObject* node) const { return math::Arrived(rig->Owner()->Position(), node->Position()); }
    ProbeTrigger* RouteProbe(const std::string& name) {
        ProbeTrigger* p = Probe(name);
        // The probe records this object's position with every call, which lets a test tell where
        // the rig was when a trigger fired.
        p->watched = rig->Owner();
        return p;
    }

    PlayerCharacter* rig = nullptr;
    std::vector<Waypoint> route;
    bool done = false;
};

// Three immediate triggers fire in array order on arrival; the delayed one 2 s later, the rig long gone.
TEST_F(RouteGate, ImmediateTriggersFireOnArrivalInOrderAndTheDelayedOneLater) {
    ProbeTrigger* a = RouteProbe("A");
    ProbeTrigger* b = RouteProbe("B");
    ProbeTrigger* c = RouteProbe("C");
    ProbeTrigger* late = RouteProbe("Late");
    SceneObject* first = Node("First", Vec3(0, 0, 1));
    SceneObject* second = Node("Second", Vec3(0, 0, 2));
    // The delayed trigger stands first in the array, so its late arrival in the journal comes from
    // its delay and not from its place.
    route.push_back(Waypoint(first,
                             {InteractPlayer(late, 2.0f, false), InteractPlayer(a, 0, false),
                              InteractPlayer(b, 0, true), InteractPlayer(c, 0, false)},
                             0, 60, nullptr));
    route.push_back(Waypoint(second, {}, 0, 60, nullptr));
    Ride();
    // Stops at the first frame with an entry; finding three calls there shows that they fired in
    // the same frame.
    ASSERT_TRUE(StepUntil([&] { return !journal.empty(); }, 60));
    EXPECT_THAT(Calls(), ElementsAre("A trigger", "B reset", "C trigger"));
    for (const auto& call : journal) EXPECT_EQ(call.watchedAt, first->Position()) << call.what << " fired on arrival";
    const double arrival = journal[0].gameTime;
    ASSERT_TRUE(StepUntil([&] { return done; }, 60));
    ASSERT_TRUE(StepUntil([&] { return journal.size() == 4; }, 200));
    EXPECT_EQ(journal[3].what, "Late trigger");
    EXPECT_EQ(journal[3].watchedAt, second->Position()) << "the rig has moved on";
    EXPECT_NEAR(journal[3].gameTime - arrival, 2.0, 2 * engine.FixedDeltaTime());
}

// The waypoint starts the event and waits for its end; the event's last step opens the gate.
TEST_F(RouteGate, GateOpenedByTheWaypointsOwnTriggerLetsTheRideOnNextFrame) {
    auto* gate = Make("Gate")->AddComponent<TriggerWaypoint>();
    SceneObject* first = Node("First", Vec3(0, 0, 1));
    // Far enough away that the ride can't be over one frame after the gate opens.
    SceneObject* second = Node("Second", Vec3(0, 0, 30));
    route.push_back(Waypoint(first, {InteractPlayer(gate, 0, false)}, 0, 60, gate));
    route.push_back(Waypoint(second, {}, 0, 60, nullptr));
    Ride();
    ASSERT_TRUE(StepUntil([&] { return gate->triggered; }, 60));
    Step();
    EXPECT_GT(rig->Owner()->Position().z, first->Position().z) << "moving on towards the next waypoint";
    EXPECT_FALSE(done);
}

struct GateCase {
    // Only compared with zero, to pick the case; the length of the hold is the fixed number of
    // steps in the test.
    const char* name;
    float openAfter;  // 0: open before the ride starts
};

// A closed gate holds the ride until something fires it; a gate set beforehand lets it pass.
TEST_F(RouteGate, ClosedGateHoldsTheRideUntilFired) {
    const GateCase cases[] = {{"opened later", 1.0f}, {"already open", 0}};
    for (const auto& c : cases) {
        // Both cases share one rig, so the route, the done flag and the position must start afresh
        // or the second would begin with the first one's result.
        route.clear();
        done = false;
        rig->Owner()->SetPosition(Vec3(0.0f));
        auto* gate = Make(std::string("Gate ") + c.name)->AddComponent<TriggerWaypoint>();
        gate->triggered = c.openAfter == 0;
        SceneObject* first = Node("First", Vec3(0, 0, 0.5f));
        SceneObject* second = Node("Second", Vec3(0, 0, 1));
        route.push_back(Waypoint(first, {}, 0, 60, gate));
        route.push_back(Waypoint(second, {}, 0, 60, nullptr));
        Ride();
        if (c.openAfter > 0) {
            ASSERT_TRUE(StepUntil([&] { return At(first); }, 60)) << c.name;
            // As many frames as the open-gate case gets for its entire ride, so an unheld rig
            // would have left the first node by now.
            Step(60);
            EXPECT_TRUE(At(first)) << c.name << ": held at the gate";
            EXPECT_FALSE(done);
            GameControl::Interact(InteractPlayer(gate, 0, false));
        }
        ASSERT_TRUE(StepUntil([&] { return done; }, 60)) << c.name;
        EXPECT_TRUE(At(second)) << c.name;
    }
}
