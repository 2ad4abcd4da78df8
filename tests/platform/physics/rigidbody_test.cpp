/*
 * Drives rigid bodies through whole fixed steps and checks where they end up. Each test builds its
 * bodies through the small helpers, applies forces or changes settings, advances the engine and
 * then reads position and velocity back from the object and its body. Impulses and velocity
 * changes are read straight after the call, while forces and accelerations need a step first.
 * Tests that measure pushes turn gravity off so that it does not blur the numbers.
 */
#include "PhysicsFixture.h"

#include <gmock/gmock.h>

using namespace zv;
using namespace zv::test;

class Bodies : public PhysicsFixture {
protected:
    // A 10 x 1 x 10 ground box whose top is at y = 0.
    SceneObject* MakeGround() { return MakeBox("Ground", {0, -0.5f, 0}, {10, 1, 10}); }
    // The collider is added before the body, which then has to take it over. The box has sides of
    // 1, so at rest on the ground its centre is at y = 0.5.
    Rigidbody* MakeBodyBox(const std::string& name, Vec3 position, float mass = 1) {
        SceneObject* o = MakeBox(name, position, Vec3(1.0f));
        return o->AddComponent<Rigidbody>(mass);
    }
    Rigidbody* MakeBodySphere(const std::string& name, Vec3 position, float radius = 0.5f) {
        SceneObject* o = MakeSphere(name, position, radius);
        return o->AddComponent<Rigidbody>();
    }
};

TEST_F(Bodies, GravityIsEarthLike) {
    EXPECT_EQ(Physics::Gravity(), Vec3(0, -9.81f, 0));
    Rigidbody* rb = MakeBodySphere("Ball", {0, 100, 0});
    Step(60);  // one second of fixed steps
    EXPECT_NEAR(rb->Velocity().y, -9.81f, 0.05f);
    // Semi-implicit Euler: y = 100 - g t^2 / 2 give or take one step's worth.
    EXPECT_NEAR(rb->Owner()->Position().y, 100 - 9.81f / 2, 0.1f);
    // At normal time scale, each call of Step's count is exactly one fixed step.
    EXPECT_EQ(world.GetStats().steps, 60u);
}

TEST_F(Bodies, AFallingBoxComesToRestOnTheGround) {
    MakeGround();
    Rigidbody* rb = MakeBodyBox("Crate", {0, 3, 0});
    // The link from collider to body exists at once, before any step has run.
    EXPECT_EQ(rb->Owner()->GetComponent<Collider>()->AttachedRigidbody(), rb);
    // Four seconds is ample: the 2.5 unit drop takes about 0.7 seconds, and the rest is for
    // settling.
    Step(240);
    Vec3 p = rb->Owner()->Position();
    EXPECT_NEAR(p.y, 0.5f, 0.02f);
    EXPECT_NEAR(p.x, 0, 0.01f);
    EXPECT_NEAR(p.z, 0, 0.01f);
    EXPECT_LT(glm::length(rb->Velocity()), 0.05f);
    // Upright: no tumbling from a flat landing.
    EXPECT_GT(std::abs(glm::dot(rb->Owner()->Up(), Vec3(0, 1, 0))), 0.999f);
    // A ray finds the crate on top of the ground, and reports its body.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(NameOf(hit), "Crate");
    EXPECT_EQ(hit.rigidbody, rb);
    // The crate's top is at y = 1, so a ray from 10 travels 9.
    EXPECT_NEAR(hit.distance, 9, 0.03f);
    // It goes to sleep eventually.
    EXPECT_TRUE(StepUntil([&] { return rb->IsSleeping(); }, 300));
}

TEST_F(Bodies, ASphereRestsOnAMeshFloor) {
    MakeFloor("Floor", {0, 0, 0}, 20);
    Rigidbody* rb = MakeBodySphere("Ball", {1, 2, 1});
    Step(180);
    EXPECT_NEAR(rb->Owner()->Position().y, 0.5f, 0.03f);
    EXPECT_LT(glm::length(rb->Velocity()), 0.05f);
}

TEST_F(Bodies, ExplosionPushesBodiesAwayWithinItsRadius) {
    Physics::SetGravity(Vec3(0.0f));
    Rigidbody* nearBody = MakeBodySphere("Near", {3, 0, 0});
    Rigidbody* farBody = MakeBodySphere("Far", {-20, 0, 0});
    Rigidbody* above = MakeBodySphere("Above", {0, 0, 3});
    // Falloff is measured to the body's surface, not its centre: 3 less the radius 0.5 gives the
    // 2.5 used below. The far ball's surface is 19.5 away, outside the radius of 10, so it gets
    // nothing.
    for (Rigidbody* rb : {nearBody, farBody, above}) rb->AddExplosionForce(100, {0, 0, 0}, 10, 0, ForceMode::Impulse);
    // 100 x (1 - 2.5 / 10) along +x for a unit mass, at once.
    EXPECT_NEAR(nearBody->Velocity().x, 75, 0.5f);
    EXPECT_NEAR(nearBody->Velocity().y, 0, 1e-4f);
    EXPECT_EQ(farBody->Velocity(), Vec3(0.0f));
    EXPECT_NEAR(above->Velocity().z, 75, 0.5f);
    Step(10);
    // Ten steps at 75 units a second cover 12.5; the factor 0.9 leaves a tenth for slack.
    EXPECT_GT(nearBody->Owner()->Position().x, 3 + 10 * 75 / 60.0f * 0.9f);
    EXPECT_EQ(farBody->Owner()->Position(), Vec3(-20, 0, 0));

    // The upwards modifier lifts; a continuous force acts over the next step.
    Rigidbody* lifted = MakeBodySphere("Lifted", {30, 0, 0});
    // A radius of 0 means no falloff, so the full 600 applies. The modifier of 3 tilts the push
    // upwards without adding to its strength, which is why the speed below is still 600 / 60 = 10.
    lifted->AddExplosionForce(600, {27, 0, 0}, 0, 3, ForceMode::Force);
    EXPECT_EQ(lifted->Velocity(), Vec3(0.0f));  // not until the step
    Step();
    Vec3 v = lifted->Velocity();
    EXPECT_GT(v.x, 0);
    EXPECT_GT(v.y, 0);
    EXPECT_NEAR(glm::length(v), 600.0f / 60, 0.05f);  // one step of F / m
}

TEST_F(Bodies, ForcesImpulsesAndVelocity) {
    Physics::SetGravity(Vec3(0.0f));
    Rigidbody* rb = MakeBodySphere("Ball", {0, 0, 0});
    rb->SetMass(2);
    rb->AddForce({120, 0, 0});  // F = m a: a = 60 for one step of 1/60 s
    Step();
    // 120 over a mass of 2 is 60, times 1/60 of a second is 1.
    EXPECT_NEAR(rb->Velocity().x, 1, 1e-4f);
    rb->AddForce({0, 4, 0}, ForceMode::Impulse);
    // An impulse acts at once, with no step between, and is divided by the mass: 4 / 2 = 2.
    EXPECT_NEAR(rb->Velocity().y, 2, 1e-4f);
    // A velocity change ignores the mass of 2, so all 3 units arrive.
    rb->AddForce({0, 0, 3}, ForceMode::VelocityChange);
    EXPECT_NEAR(rb->Velocity().z, 3, 1e-4f);
    rb->SetVelocity({0, 0, 0});
    // Acceleration ignores the mass as well but waits for the step: 60 / 60 = 1.
    rb->AddForce({0, 0, 60}, ForceMode::Acceleration);
    Step();
    EXPECT_NEAR(rb->Velocity().z, 1, 1e-4f);
    rb->SetVelocity({0, 0, 0});
    rb->AddTorque({0, 5, 0}, ForceMode::VelocityChange);
    EXPECT_NEAR(rb->AngularVelocity().y, 5, 1e-4f);
    Step(30);
    // Half a second at 5 radians a second is roughly 140 degrees; the check asks only for more
    // than one.
    EXPECT_GT(std::abs(rb->Owner()->EulerAngles().y - 0), 1.0f);  // it turned
}

TEST_F(Bodies, TimeScaleZeroFreezesTheSimulation) {
    Rigidbody* rb = MakeBodySphere("Ball", {0, 10, 0});
    Step(5);
    Vec3 at = rb->Owner()->Position();
    engine.SetTimeScale(0);
    Step(30);
    EXPECT_EQ(rb->Owner()->Position(), at);
    engine.SetTimeScale(0.5f);
    uint64_t steps = world.GetStats().steps;
    Step(10);
    // Ten frames at half speed collect time for five fixed steps. The step length itself does not
    // shrink.
    EXPECT_EQ(world.GetStats().steps, steps + 5);  // half as many fixed steps
    EXPECT_LT(rb->Owner()->Position().y, at.y);
}

TEST_F(Bodies, KinematicAndGravitylessBodiesStayPut) {
    Rigidbody* kinematic = MakeBodyBox("Kinematic", {0, 5, 0});
    kinematic->SetIsKinematic(true);
    Rigidbody* floating = MakeBodyBox("Floating", {5, 5, 0});
    floating->SetUseGravity(false);
    Step(60);
    EXPECT_EQ(kinematic->Owner()->Position(), Vec3(0, 5, 0));
    EXPECT_EQ(floating->Owner()->Position(), Vec3(5, 5, 0));
    // Gravity must take hold again on a body that has been motionless for a second.
    floating->SetUseGravity(true);
    Step(10);
    EXPECT_LT(floating->Owner()->Position().y, 5);
}

TEST_F(Bodies, AKinematicBodyPushesADynamicOne) {
    Physics::SetGravity(Vec3(0.0f));
    Rigidbody* pusher = MakeBodyBox("Pusher", {-2, 0, 0});
    pusher->SetIsKinematic(true);
    Rigidbody* ball = MakeBodySphere("Ball", {0, 0, 0});
    // The pusher's front starts at x = -1.5, one unit short of the ball, so it makes contact after
    // about 20 frames. It travels 3 units in all and ends with its front at 1.5.
    for (int i = 0; i < 60; ++i) {
        pusher->Owner()->Translate({0.05f, 0, 0});
        Step();
    }
    EXPECT_GT(ball->Owner()->Position().x, 1.0f);
}

TEST_F(Bodies, TeleportingADynamicBodyMovesIt) {
    MakeGround();
    Rigidbody* rb = MakeBodyBox("Crate", {0, 3, 0});
    Step(30);
    // The crate has been falling for half a second. Even if it keeps that speed, about 4.9 units a
    // second, the next step lowers it by less than 0.1, so 5.5 tells a real move from one
    // overwritten by the simulation.
    rb->Owner()->SetPosition({2, 6, 0});
    Step();
    EXPECT_NEAR(rb->Owner()->Position().x, 2, 1e-3f);
    EXPECT_GT(rb->Owner()->Position().y, 5.5f);
}

TEST_F(Bodies, RemovingTheGroundWakesTheBodyOnIt) {
    SceneObject* ground = MakeGround();
    // Placed at its resting height, so it only has to settle and fall asleep.
    Rigidbody* rb = MakeBodyBox("Crate", {0, 0.5f, 0});
    ASSERT_TRUE(StepUntil([&] { return rb->IsSleeping(); }, 600));
    // A sleeping body is not simulated, so it would hang in the air unless losing its support
    // wakes it.
    ground->SetActive(false);
    Step(30);
    EXPECT_LT(rb->Owner()->Position().y, 0);
}

TEST_F(Bodies, IgnoredLayersPassThroughEachOther) {
    SceneObject* ground = MakeGround();
    ground->SetLayer(6);
    Rigidbody* rb = MakeBodyBox("Ghost", {0, 2, 0});
    rb->Owner()->SetLayer(7);
    Physics::IgnoreLayerCollision(6, 7);
    // Asked with the layers swapped, because the setting belongs to the pair and not to an order.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(7, 6));
    Step(60);
    // Had the layers still collided, the box would have come to rest at y = 0.5.
    EXPECT_LT(rb->Owner()->Position().y, -1);
}

TEST_F(Bodies, SeveralCollidersMakeOneBody) {
    MakeGround();
    SceneObject* o = Make("Dumbbell");
    o->SetPosition({0, 3, 0});
    o->AddComponent<SphereCollider>(Vec3(-1, 0, 0), 0.5f);
    o->AddComponent<SphereCollider>(Vec3(1, 0, 0), 0.5f);
    Rigidbody* rb = o->AddComponent<Rigidbody>();
    EXPECT_EQ(world.BodyCount(), 1);
    Step(240);
    EXPECT_NEAR(o->Position().y, 0.5f, 0.03f);
    // Each child shape is its own collider for queries.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({1, 10, 0}, {0, -1, 0}, hit));
    // GetComponents lists colliders in the order they were added, so index 1 is the sphere at x =
    // 1.
    EXPECT_EQ(hit.collider, o->GetComponents<SphereCollider>()[1]);
    EXPECT_EQ(hit.rigidbody, rb);
    ASSERT_TRUE(Physics::Raycast({-1, 10, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, o->GetComponents<SphereCollider>()[0]);
    // Removing the body leaves static colliders behind.
    Component::Destroy(rb);
    Step();
    // Destruction waits for the end of the frame, hence the step before counting.
    EXPECT_EQ(world.BodyCount(), 0);
    ASSERT_TRUE(Physics::Raycast({1, 10, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_EQ(hit.collider, o->GetComponents<SphereCollider>()[1]);
}

// A body held kinematic until something knocks it loose: switched to dynamic and pushed in the same frame,
// it flies with the impulse (and spins with the torque); switched back, it stops where it is.
TEST_F(Bodies, AKinematicBodyReleasedAndPushedFliesThenFreezesWhenHeldAgain) {
    Physics::SetGravity(Vec3(0.0f));
    Rigidbody* rb = MakeBodyBox("Crate", {0, 5, 0}, 2);
    rb->SetIsKinematic(true);
    rb->SetUseGravity(false);
    Step(5);
    // The release comes before the push and no step runs between them, so the body must already
    // accept impulses in the frame it turns dynamic.
    rb->SetIsKinematic(false);
    rb->SetUseGravity(true);
    rb->AddForce({4, 0, 0}, ForceMode::Impulse);
    rb->AddTorque({0, 3, 0}, ForceMode::Impulse);
    EXPECT_NEAR(rb->Velocity().x, 2, 1e-4f) << "impulse over mass";
    EXPECT_GT(rb->AngularVelocity().y, 0);
    Step(30);
    const Vec3 flown = rb->Owner()->Position();
    EXPECT_NEAR(flown.x, 1, 0.05f) << "half a second at 2 units a second";
    rb->SetIsKinematic(true);
    Step(30);
    // Compared exactly: no leftover velocity may carry the body on once it is held.
    EXPECT_EQ(rb->Owner()->Position(), flown);
}
