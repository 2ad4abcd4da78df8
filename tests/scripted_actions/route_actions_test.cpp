#include "ScriptedActionFixture.h"

#include "scripted_actions/SAFollowObject.h"
#include "scripted_actions/SAMoveWaypoints.h"
#include "scripted_actions/SAPirateSwing.h"
#include "scripted_actions/SASwing.h"

using namespace zv;
using namespace zv::test;
using ::testing::ElementsAre;
using S = Character::Status;
using A = Character::Anim;

class RouteActions : public ScriptedActionFixture {
protected:
    SAMoveWaypoints* Route(std::vector<Waypoint> waypoints, S forStatus = S::Default) {
        auto* route = Action<SAMoveWaypoints>("Route", forStatus);
        route->moveWaypoints = std::move(waypoints);
        return route;
    }
    static Waypoint Leg(SceneObject* node, float speed, std::vector<InteractPlayer> triggers = {}, float delay = 0) {
        return Waypoint(node, std::move(triggers), delay, speed, nullptr);
    }
    static float Yaw(const SceneObject* o) { return math::EulerAngles(o->Rotation()).y; }
};

// Each leg fires its interactions as the character sets off; a leg already at the character's spot is passed,
// with its interactions, in the frame the previous one arrives. It walks facing along the ground and ends
// turned to the last node.
TEST_F(RouteActions, WalksTheRouteFiringEachLegAndEndsTurnedToTheLastNode) {
    Character* c = Person("Walker");
    Animator* anim = GiveBody(c);
    CountingTrigger* setOff = Counter("Set Off");
    CountingTrigger* sameSpot = Counter("Same Spot");
    SceneObject* a = Node("A", {0, 0, 1});
    SceneObject* b = Node("B", {0, 0, 1});
    SceneObject* end = Node("End", {2, 3, 1}, {0, 180, 0});
    SAMoveWaypoints* route = Route(
        {Leg(a, 6, {InteractPlayer(setOff, 0, false)}), Leg(b, 6, {InteractPlayer(sameSpot, 0, false)}), Leg(end, 6)});
    route->rotationSpeed = 3600;
    SequenceHandle run = route->StartFor(c);
    Step();
    EXPECT_EQ(setOff->fired, 1);
    EXPECT_EQ(AnimOf(anim), A::Movement);
    EXPECT_FLOAT_EQ(anim->GetFloat(Constants::speed), 6);
    ASSERT_TRUE(StepUntil([&] { return sameSpot->fired > 0; }, 20));
    EXPECT_LT(glm::distance(c->Owner()->Position(), a->Position()), 6.0f / 60 + 1e-4f)
        << "fired in the frame of arrival at A, and already set off from there";
    Step(5);
    EXPECT_NEAR(Yaw(c->Owner()), 90, 1e-3) << "faces along the ground although the node is higher";
    EXPECT_NE(FramesUntilEnd(run), -1);
    EXPECT_TRUE(math::Arrived(c->Owner()->Position(), end->Position()));
    EXPECT_TRUE(math::SameRotation(c->Owner()->Rotation(), end->Rotation()));
    EXPECT_THAT(journal, ElementsAre("Set Off fired", "Same Spot fired"));
}

// Cowering freezes a Default route where it stands; back to Default it walks on, with the walk animation set
// again. A route meant for Escaping runs while the Default one waits.
TEST_F(RouteActions, RoutePausesWhereItStandsAndResumesWalkingOrRunsInItsOwnStatus) {
    Character* walker = Person("Walker");
    Animator* anim = GiveBody(walker);
    SceneObject* far = Node("Far", {0, 0, 10});
    SequenceHandle walk = Route({Leg(far, 3)})->StartFor(walker);
    Step(5);
    walker->SetCurrentStatus(S::Cowering);
    walker->SetAnim(A::Duck, false);
    Step();
    const Vec3 stoppedAt = walker->Owner()->Position();
    Step(20);
    EXPECT_EQ(walker->Owner()->Position(), stoppedAt);
    EXPECT_EQ(AnimOf(anim), A::Duck);
    walker->SetCurrentStatus(S::Default);
    Step();
    EXPECT_EQ(AnimOf(anim), A::Movement);
    EXPECT_GT(walker->Owner()->Position().z, stoppedAt.z);
    EXPECT_TRUE(walk.IsRunning());

    Character* runner = Person("Runner", S::Escaping);
    Character* stroller = Person("Stroller", S::Escaping);
    SequenceHandle flee = Route({Leg(Node("Exit", {0, 0, 1}), 6)}, S::Escaping)->StartFor(runner);
    SequenceHandle stroll = Route({Leg(Node("Bench", {0, 0, 1}), 6)})->StartFor(stroller);
    EXPECT_NE(FramesUntilEnd(flee, 30), -1);
    EXPECT_TRUE(stroll.IsRunning());
    EXPECT_EQ(stroller->Owner()->Position(), Vec3(0.0f));
}

TEST_F(RouteActions, DeletedNodesAndEmptyEntriesAreSkipped) {
    Character* c = Person("Walker");
    SceneObject* doomed = Node("Doomed", {0, 0, 10});
    SceneObject* next = Node("Next", {1, 0, 0});
    SequenceHandle run = Route({Leg(nullptr, 3), Leg(doomed, 3), Leg(next, 6)})->StartFor(c);
    Step(5);
    ASSERT_GT(c->Owner()->Position().z, 0);
    Component::Destroy(doomed);
    EXPECT_NE(FramesUntilEnd(run), -1);
    EXPECT_TRUE(math::Arrived(c->Owner()->Position(), next->Position()));
}

// An empty last entry means no final turn: the walker keeps facing the way it walked.
TEST_F(RouteActions, EmptyLastEntrySkipsTheFinalTurn) {
    Character* c = Person("Walker");
    SAMoveWaypoints* route = Route({Leg(Node("East", {1, 0, 0}, {0, 180, 0}), 6), Leg(nullptr, 6)});
    route->rotationSpeed = 3600;
    SequenceHandle run = route->StartFor(c);
    EXPECT_NE(FramesUntilEnd(run), -1);
    EXPECT_NEAR(Yaw(c->Owner()), 90, 1e-3);
}

// The interrupt ends the walk where the character stands and holds until the trigger's reset clears it.
TEST_F(RouteActions, InterruptEndsTheWalkUntilItIsCleared) {
    Character* c = Person("Walker");
    SAMoveWaypoints* route = Route({Leg(Node("Far", {0, 0, 10}), 3)});
    SequenceHandle run = route->StartFor(c);
    Step(5);
    route->Interrupt(true);
    EXPECT_EQ(FramesUntilEnd(run), 1);
    const Vec3 stoppedAt = c->Owner()->Position();
    EXPECT_GT(stoppedAt.z, 0);
    EXPECT_EQ(FramesUntilEnd(route->StartFor(c)), 1) << "still interrupted";
    EXPECT_EQ(c->Owner()->Position(), stoppedAt);
    route->interrupt = false;
    SequenceHandle again = route->StartFor(c);
    Step(5);
    EXPECT_TRUE(again.IsRunning());
    EXPECT_GT(c->Owner()->Position().z, stoppedAt.z);
}

// The follower rides its object at the offset, stays put while the object is gone, and only the interrupt
// lets its chain go on.
TEST_F(RouteActions, FollowerTracksItsObjectUntilInterrupted) {
    Character* c = Person("Rider");
    SceneObject* cart = Node("Cart", {5, 0, 0}, {0, 90, 0});
    auto* follow = Action<SAFollowObject>("Follow");
    follow->followObject = cart;
    follow->manualOffset = {0, 1, 1};
    SequenceHandle chain = RunChain(c, {follow, Probe("After")}, S::Default);
    EXPECT_TRUE(math::Arrived(c->Owner()->Position(), Vec3(6, 1, 0)));
    EXPECT_TRUE(math::SameRotation(c->Owner()->Rotation(), cart->Rotation()));
    cart->SetPosition({8, 0, 0});
    Step();
    EXPECT_TRUE(math::Arrived(c->Owner()->Position(), Vec3(9, 1, 0)));
    Component::Destroy(cart);
    Step(5);
    EXPECT_TRUE(math::Arrived(c->Owner()->Position(), Vec3(9, 1, 0)));
    EXPECT_TRUE(journal.empty());
    follow->Interrupt(true);
    EXPECT_NE(FramesUntilEnd(chain), -1);
    EXPECT_THAT(journal, ElementsAre("After start", "After end"));
}

// Swingers rock in step with game time until their status is left; the pirate swing fires its animation
// triggers as it turns.
TEST_F(RouteActions, SwingsRunUntilTheirStatusIsLeft) {
    Character* swinger = Person("Swinger");
    auto* swing = Action<SASwing>("Swing");
    swing->swingBEuler = {0, 0, 40};
    SequenceHandle rocking = swing->StartFor(swinger);
    float lowest = 360, highest = -360;
    for (int i = 0; i < 130; ++i) {
        Step();
        const float z = math::DeltaAngle(0, math::EulerAngles(swinger->Owner()->LocalRotation()).z);
        lowest = std::min(lowest, z);
        highest = std::max(highest, z);
    }
    EXPECT_LT(lowest, 2);
    EXPECT_GT(highest, 38);
    swinger->SetCurrentStatus(S::BeingShot);
    swinger->hitpoints = 0;
    EXPECT_EQ(FramesUntilEnd(rocking), 1);

    Character* pirate = Person("Pirate");
    Animator* anim = GiveBody(pirate);
    auto* rope = Action<SAPirateSwing>("Rope");
    rope->swingTime = 1;
    rope->parentBEuler = {30, 0, 0};
    SequenceHandle swinging = rope->StartFor(pirate);
    int turns = 0;
    bool forward = rope->swingForward;
    for (int i = 0; i < 130; ++i) {
        Step();
        if (rope->swingForward != forward) ++turns;
        forward = rope->swingForward;
    }
    EXPECT_GE(turns, 3) << "two turns a swing";
    EXPECT_TRUE(anim->GetBool("Trigger_A") || anim->GetBool("Trigger_B"));
    pirate->SetCurrentStatus(S::Dead);
    pirate->hitpoints = 0;
    EXPECT_EQ(FramesUntilEnd(swinging), 1);
}
