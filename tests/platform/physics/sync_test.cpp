/*
 * Checks that the physics world keeps up with changes to scene objects without being told to.
 * Nearly every test changes a transform, shape, layer or active state and then casts a ray in the
 * same frame, so the query itself has to bring the world up to date. Destruction is the exception
 * and needs a step. The counters in the world's statistics show that unchanged objects cost no
 * pushes, and the last test covers colliders that exist before and after their world.
 */
#include "PhysicsFixture.h"

#include <gmock/gmock.h>

using namespace zv;
using namespace zv::test;
using ::testing::ElementsAre;

class Sync : public PhysicsFixture {
protected:
    // What a ray along +z from the origin hits first, or "".
    std::string Ahead(int mask = Physics::kAllLayers) {
        RaycastHit hit;
        // A miss becomes an empty string, so tests can compare one value for both outcomes.
        return Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, Physics::kInfinity, mask) ? NameOf(hit) : "";
    }
};

TEST_F(Sync, MovedCollidersAreSeenByTheNextQuery) {
    SceneObject* near = MakeBox("Near", {0, 0, 5}, Vec3(1.0f));
    MakeBox("Far", {0, 0, 10}, Vec3(1.0f));
    EXPECT_EQ(Ahead(), "Near");
    near->SetPosition({100, 0, 5});
    EXPECT_EQ(Ahead(), "Far");  // same frame, no step
    near->SetPosition({0, 0, 2});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 1.5f, 1e-4f);
    // Through a parent: moving, rotating or scaling the parent moves the child's collider.
    SceneObject* parent = Make("Parent");
    near->SetParent(parent);
    parent->SetPosition({0, 0, 1});
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    // The parent starts at the origin, so moving it by 1 takes the box from z = 2 to 3, with its
    // face at 2.5.
    EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);
    parent->SetLocalScale({1, 1, 3});  // the child's box is now 3 deep, centred at z = 1 + 3 * 2 = 7
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    // The box is centred at z = 7 with a half depth of 1.5, so its face is at 5.5.
    EXPECT_NEAR(hit.distance, 5.5f, 1e-4f);
    parent->SetEulerAngles({0, 90, 0});  // the child swings round to +x
    EXPECT_EQ(Ahead(), "Far");
    // The child sat 6 ahead of the parent on z and now sits 6 along x at z = 1, so the ray has to
    // start from there.
    ASSERT_TRUE(Physics::Raycast({0, 0, 1}, {1, 0, 0}, hit));
    EXPECT_EQ(NameOf(hit), "Near");
}

TEST_F(Sync, ShapeChangesAreSeenAtOnce) {
    SceneObject* o = MakeBox("Box", {0, 0, 5}, Vec3(1.0f));
    auto* box = o->GetComponent<BoxCollider>();
    RaycastHit hit;
    box->SetSize({1, 1, 4});
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    // A depth of 4 around z = 5 puts the face at 3; the centre offset of 1 below moves it to 4.
    EXPECT_NEAR(hit.distance, 3, 1e-4f);
    box->SetCenter({0, 0, 1});
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 4, 1e-4f);
    // A trigger stays in the world and is filtered per query: missed when triggers are ignored,
    // found by default.
    box->SetIsTrigger(true);
    EXPECT_FALSE(
        Physics::Raycast({0, 0, 0}, {0, 0, 1}, Physics::kInfinity, Physics::kAllLayers, QueryTriggers::Ignore));
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));

    SceneObject* m = Make("Mesh");
    auto* mesh = m->AddComponent<MeshCollider>();
    EXPECT_FALSE(mesh->InWorld());  // no mesh yet
    mesh->SetMesh({{-1, -1, 2}, {1, -1, 2}, {0, 1, 2}}, {0, 1, 2});
    EXPECT_TRUE(mesh->InWorld());
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(NameOf(hit), "Mesh");
    EXPECT_NEAR(hit.distance, 2, 1e-4f);
    // Index 1 is already past the single vertex. A refused mesh also drops the previous one, so
    // the collider leaves the world and the box behind it is seen again.
    mesh->SetMesh({{0, 0, 0}}, {0, 1, 2});  // refused
    EXPECT_TRUE(log.Contains(Log::Level::Error, "index is past"));
    EXPECT_FALSE(mesh->InWorld());
    EXPECT_EQ(Ahead(), "Box");
}

TEST_F(Sync, InactiveDisabledAndDestroyedCollidersAreNotHit) {
    SceneObject* near = MakeBox("Near", {0, 0, 5}, Vec3(1.0f));
    MakeBox("Far", {0, 0, 10}, Vec3(1.0f));
    EXPECT_EQ(world.ColliderCount(), 2);
    near->SetActive(false);
    EXPECT_EQ(Ahead(), "Far");
    // The count covers only colliders currently in the world, so deactivating one lowers it.
    EXPECT_EQ(world.ColliderCount(), 1);
    near->SetActive(true);
    EXPECT_EQ(Ahead(), "Near");
    // Deactivating a parent.
    SceneObject* parent = Make("Parent");
    near->SetParent(parent);
    parent->SetActive(false);
    EXPECT_EQ(Ahead(), "Far");
    parent->SetActive(true);
    EXPECT_EQ(Ahead(), "Near");
    // Disabling the component.
    auto* box = near->GetComponent<BoxCollider>();
    box->SetEnabled(false);
    EXPECT_FALSE(box->InWorld());
    EXPECT_EQ(Ahead(), "Far");
    box->SetEnabled(true);
    EXPECT_EQ(Ahead(), "Near");
    // A collider moved while inactive is where its object is when it comes back.
    near->SetActive(false);
    // Moved behind the far box at z = 10. Had the old pose at 5 been kept, the ray would still
    // report this one.
    near->SetPosition({0, 0, 20});
    near->SetActive(true);
    EXPECT_EQ(Ahead(), "Far");
    near->SetPosition({0, 0, 5});
    // Destruction is deferred to the frame's end.
    Component::Destroy(near);
    // The object still answers queries in the frame it is destroyed; only the following step
    // removes it.
    EXPECT_EQ(Ahead(), "Near");
    Step();
    EXPECT_EQ(Ahead(), "Far");
    EXPECT_EQ(world.ColliderCount(), 1);
    // Destroying just the component.
    SceneObject* far = engine.FindObject("Far");
    Component::Destroy(far->GetComponent<Collider>());
    Step();
    EXPECT_EQ(Ahead(), "");
    EXPECT_EQ(world.ColliderCount(), 0);
}

TEST_F(Sync, LayerChangesAreSeen) {
    SceneObject* o = MakeBox("Box", {0, 0, 5}, Vec3(1.0f), 4);
    EXPECT_EQ(Ahead(Physics::LayerBit(4)), "Box");
    o->SetLayer(9);
    EXPECT_EQ(Ahead(Physics::LayerBit(4)), "");
    EXPECT_EQ(Ahead(Physics::LayerBit(9)), "Box");
    o->SetLayer(31);
    // Layer 31 is the top bit of a 32-bit int, so its mask is negative. Tests of the mask must
    // look at the bit and not ask whether the value is above zero.
    EXPECT_EQ(Ahead(Physics::LayerBit(31)), "Box");
    EXPECT_EQ(Ahead(~Physics::LayerBit(31)), "");
}

TEST_F(Sync, NothingIsPushedForCollidersThatDidNotMove) {
    std::vector<SceneObject*> boxes;
    for (int i = 0; i < 50; ++i) boxes.push_back(MakeBox("B" + std::to_string(i), {float(i) * 3, 0, 5}, Vec3(1.0f)));
    // This first query pushes the poses of the new boxes, so the snapshot after it starts from a
    // settled world.
    Physics::Raycast({0, 0, 0}, {0, 0, 1});
    const auto before = world.GetStats();
    Step(10);
    for (int i = 0; i < 20; ++i) Physics::Raycast({0, 0, 0}, {0, 0, 1});
    EXPECT_EQ(world.GetStats().transformsPushed, before.transformsPushed);
    // Neither steps nor queries count as a sync when nothing has changed, while the step counter
    // still advances.
    EXPECT_EQ(world.GetStats().syncs, before.syncs);
    EXPECT_EQ(world.GetStats().steps, before.steps + 10);
    // One object moves: one pose is pushed, once.
    boxes[7]->SetPosition({21, 0, 6});
    Physics::Raycast({0, 0, 0}, {0, 0, 1});
    Physics::Raycast({0, 0, 0}, {0, 0, 1});
    Step(3);
    // The first query pushes the pose; the second one and the three steps find nothing left to do.
    EXPECT_EQ(world.GetStats().transformsPushed, before.transformsPushed + 1);
    // Setting the same position again changes nothing in Bullet.
    boxes[7]->SetPosition({21, 0, 6});
    Physics::Raycast({0, 0, 0}, {0, 0, 1});
    EXPECT_EQ(world.GetStats().transformsPushed, before.transformsPushed + 1);
}

// A world made after its colliders picks them up; none at all finds nothing.
class LateWorld : public EngineFixture {};

TEST_F(LateWorld, PicksUpLiveCollidersAndQueriesNeedAWorld) {
    SceneObject* o = Make("Box");
    o->SetPosition({0, 0, 5});
    o->AddComponent<BoxCollider>();
    SceneObject* hidden = Make("Hidden");
    hidden->SetPosition({0, 0, 3});
    hidden->AddComponent<BoxCollider>();
    hidden->SetActive(false);
    // With no world in existence a query reports no hit instead of failing.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
    {
        // The world lives only within this block. It takes in the active box on construction and
        // leaves out the inactive one, hence a count of 1.
        PhysicsWorld world(engine);
        EXPECT_EQ(world.ColliderCount(), 1);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
        EXPECT_EQ(hit.object, o);
        // The hidden box was inactive when the world was made, yet it joins on waking and, at z =
        // 3, stands in front of the other.
        hidden->SetActive(true);
        ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
        EXPECT_EQ(hit.object, hidden);
    }
    // The world has let go of its colliders on destruction, so they report that they are in none.
    EXPECT_FALSE(o->GetComponent<Collider>()->InWorld());
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
    Step();  // colliders outlive their world safely
}
