#include "PhysicsFixture.h"

#include <gmock/gmock.h>

#include <algorithm>

using namespace zv;
using namespace zv::test;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

class Contacts : public PhysicsFixture {
protected:
    // A static trigger zone 2 deep around y = 5, and a ball dropped through it from y = 8.
    void DropBallThroughZone() {
        zone = MakeBox("Zone", {0, 5, 0}, {4, 2, 4}, 0, true);
        zoneProbe = zone->AddComponent<ContactProbe>(&journal, "zone");
        ball = MakeSphere("Ball", {0, 8, 0}, 0.5f);
        ball->AddComponent<Rigidbody>();
        ballProbe = ball->AddComponent<ContactProbe>(&journal, "ball");
    }
    int Count(const std::string& entry) const {
        return static_cast<int>(std::count(journal.begin(), journal.end(), entry));
    }

    std::vector<std::string> journal;
    SceneObject* zone = nullptr;
    SceneObject* ball = nullptr;
    ContactProbe* zoneProbe = nullptr;
    ContactProbe* ballProbe = nullptr;
};

TEST_F(Contacts, TriggerEnterAndExitReachBothObjects) {
    DropBallThroughZone();
    ASSERT_TRUE(StepUntil([&] { return !journal.empty(); }, 120));
    // Entered when the ball's bottom reached the zone's top (y = 6), both sides told once.
    EXPECT_THAT(journal, ElementsAre("zone.trigger-enter:Ball", "ball.trigger-enter:Zone"));
    EXPECT_NEAR(ball->Position().y, 6.5f, 0.3f);
    ASSERT_TRUE(StepUntil([&] { return journal.size() == 4; }, 120));
    EXPECT_THAT(journal, ElementsAre("zone.trigger-enter:Ball", "ball.trigger-enter:Zone", "zone.trigger-exit:Ball",
                                     "ball.trigger-exit:Zone"));
    EXPECT_GT(zoneProbe->stays, 3);
    EXPECT_EQ(zoneProbe->stays, ballProbe->stays);
    // Triggers never push: the ball fell straight through.
    EXPECT_LT(ball->Position().y, 3.5f);
}

TEST_F(Contacts, StaticCollidersAloneMakeNoEvents) {
    SceneObject* z = MakeBox("Zone", {0, 0, 0}, Vec3(4.0f), 0, true);
    z->AddComponent<ContactProbe>(&journal, "zone");
    MakeBox("Wall", {0, 0, 0}, Vec3(1.0f));
    Step(5);
    EXPECT_THAT(journal, IsEmpty());
}

TEST_F(Contacts, AKinematicBodyMovedByItsTransformTriggers) {
    SceneObject* z = MakeBox("Zone", {0, 0, 0}, Vec3(2.0f), 0, true);
    z->AddComponent<ContactProbe>(&journal, "zone");
    SceneObject* player = MakeBox("Player", {-5, 0, 0}, Vec3(1.0f));
    player->AddComponent<Rigidbody>()->SetIsKinematic(true);
    Step(3);
    EXPECT_THAT(journal, IsEmpty());
    player->SetPosition({0, 0, 0});
    Step();
    EXPECT_THAT(journal, ElementsAre("zone.trigger-enter:Player"));
    player->SetPosition({5, 0, 0});
    Step();
    EXPECT_THAT(journal, ElementsAre("zone.trigger-enter:Player", "zone.trigger-exit:Player"));
}

TEST_F(Contacts, ATriggerOnABodyMovesWithIt) {
    MakeBox("Wall", {0, 2, 0}, {4, 1, 4});  // static, solid
    SceneObject* sensor = Make("Sensor");
    sensor->SetPosition({0, 8, 0});
    sensor->AddComponent<SphereCollider>(Vec3(0.0f), 0.5f)->SetIsTrigger(true);
    Rigidbody* rb = sensor->AddComponent<Rigidbody>();
    sensor->AddComponent<ContactProbe>(&journal, "sensor");
    EXPECT_EQ(sensor->GetComponent<Collider>()->AttachedRigidbody(), rb);
    ASSERT_TRUE(StepUntil([&] { return !journal.empty(); }, 120));
    EXPECT_THAT(journal, ElementsAre("sensor.trigger-enter:Wall"));
    // Contacts are found at the start of a step, so the body has moved on by a step or two.
    EXPECT_NEAR(sensor->Position().y, 3, 0.45f);
    // A body with only a trigger is not pushed by anything.
    Step(60);
    EXPECT_LT(sensor->Position().y, 0);
}

TEST_F(Contacts, CollisionEnterReportsTheOtherObjectAndImpact) {
    SceneObject* ground = MakeBox("Ground", {0, -0.5f, 0}, {10, 1, 10});
    auto* groundProbe = ground->AddComponent<ContactProbe>(&journal, "ground");
    ball = MakeSphere("Ball", {0, 5, 0}, 0.5f);
    Rigidbody* rb = ball->AddComponent<Rigidbody>();
    ballProbe = ball->AddComponent<ContactProbe>(&journal, "ball");
    ASSERT_TRUE(StepUntil([&] { return !journal.empty(); }, 120));
    // Both sides, the older collider first.
    EXPECT_THAT(journal, ElementsAre("ground.collision-enter:Ball", "ball.collision-enter:Ground"));
    const Collision& c = ballProbe->lastEnter;
    EXPECT_EQ(c.object, ground);
    EXPECT_EQ(c.rigidbody, nullptr);
    EXPECT_EQ(c.thisCollider, ball->GetComponent<Collider>());
    // Falling 4.5 m: about 9.4 m/s at impact; the ground rises towards the ball at that speed.
    EXPECT_NEAR(c.relativeVelocity.y, 9.4f, 0.4f);
    ASSERT_FALSE(c.contacts.empty());
    EXPECT_NEAR(c.contacts[0].normal.y, 1, 1e-3f);  // out of the ground, towards the ball
    EXPECT_NEAR(c.contacts[0].point.y, 0, 0.05f);
    EXPECT_GT(c.impulse.y, 0);
    const Collision& g = groundProbe->lastEnter;
    EXPECT_EQ(g.object, ball);
    EXPECT_EQ(g.rigidbody, rb);
    EXPECT_NEAR(g.relativeVelocity.y, -9.4f, 0.4f);
    EXPECT_NEAR(g.contacts[0].normal.y, -1, 1e-3f);
    // Resting contact stays; no exit, no second enter.
    Step(60);
    EXPECT_EQ(Count("ball.collision-enter:Ground"), 1);
    EXPECT_EQ(Count("ball.collision-exit:Ground"), 0);
    // Lift it off: exit.
    rb->SetVelocity({0, 5, 0});
    Step(10);
    EXPECT_EQ(Count("ball.collision-exit:Ground"), 1);
    EXPECT_EQ(Count("ground.collision-exit:Ball"), 1);
}

TEST_F(Contacts, ACallbackMayDestroyItsOwnObject) {
    DropBallThroughZone();
    int destroyed = 0;
    ballProbe->onTriggerEnter = [&](ContactProbe& self, Collider&) {
        ++destroyed;
        Component::Destroy(self.Owner());
    };
    Ref<SceneObject> ballRef(ball);
    ASSERT_TRUE(StepUntil([&] { return !ballRef; }, 120));
    EXPECT_EQ(destroyed, 1);
    // The zone heard the enter (it came first) and no exit: the ball left the world, it did not leave the zone.
    EXPECT_EQ(Count("zone.trigger-enter:Ball"), 1);
    Step(60);
    EXPECT_EQ(Count("zone.trigger-exit:Ball"), 0);
    EXPECT_EQ(world.BodyCount(), 0);
    EXPECT_EQ(world.ColliderCount(), 1);
}

TEST_F(Contacts, ACallbackMayDestroyTheTriggerOrDeactivateAtOnce) {
    DropBallThroughZone();
    // The zone destroys itself and deactivates the ball immediately, mid-dispatch.
    zoneProbe->onTriggerEnter = [&](ContactProbe& self, Collider& other) {
        Component::Destroy(self.Owner());
        other.Owner()->SetActive(false);
    };
    ASSERT_TRUE(StepUntil([&] { return !journal.empty(); }, 120));
    Step();
    // The ball was deactivated before its own enter was delivered: it heard nothing.
    EXPECT_THAT(journal, ElementsAre("zone.trigger-enter:Ball"));
    EXPECT_EQ(engine.FindObject("Zone"), nullptr);
    EXPECT_EQ(world.ColliderCount(), 0);
    ball->SetActive(true);
    Step(30);  // falls on through empty space
    EXPECT_THAT(journal, ElementsAre("zone.trigger-enter:Ball"));
}

TEST_F(Contacts, DisabledListenersStillHearContacts) {
    DropBallThroughZone();
    zoneProbe->SetEnabled(false);
    ASSERT_TRUE(StepUntil([&] { return !journal.empty(); }, 120));
    EXPECT_THAT(journal, Contains("zone.trigger-enter:Ball"));
}

TEST_F(Contacts, CallbacksCanMoveAndQuery) {
    DropBallThroughZone();
    bool sawBall = false;
    zoneProbe->onTriggerEnter = [&](ContactProbe&, Collider& other) {
        RaycastHit hit;
        sawBall = Physics::Raycast({0, 20, 0}, {0, -1, 0}, hit, Physics::kInfinity, Physics::kAllLayers,
                                   QueryTriggers::Ignore) &&
                  hit.object == ball;
        other.Owner()->SetPosition({0, 20, 0});  // throw it back up
    };
    ASSERT_TRUE(StepUntil([&] { return !journal.empty(); }, 120));
    EXPECT_TRUE(sawBall);
    Step();
    EXPECT_GT(ball->Position().y, 19);
}
