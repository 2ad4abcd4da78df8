/*
 * Checks ray casts, sphere casts and sphere overlaps against a fixed row of colliders, by
 * comparing names, distances, points and normals with values worked out by hand. Single casts run
 * from tables of cases; the all-hits and overlap tests compare ordered lists of names. Later tests
 * add turned, scaled and offset shapes to the same world. The last one swaps hand-worked numbers
 * for random shapes and rays, and uses point-sized sphere checks as an independent witness.
 */
#include "PhysicsFixture.h"

#include <gmock/gmock.h>

#include <random>

using namespace zv;
using namespace zv::test;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

constexpr int kWallLayer = 0, kBallLayer = 3, kZoneLayer = 5, kPillLayer = 8, kFloorLayer = 10;

int Bit(int layer) { return Physics::LayerBit(layer); }

}  // namespace

// Along +z from the origin: a trigger zone (front face z = 4), a wall (9.5), a ball (19) and a
// capsule (29.5), each on its own layer; a mesh floor 2 below.
class Queries : public PhysicsFixture {
protected:
    // The capsule has radius 0.5 and height 3 along y (axis 1), so it spans y = -1.5 to 1.5 and
    // stays clear of the floor at -2. A ray along z at y = 0 runs parallel to that floor and never
    // meets it.
    Queries() {
        zone = MakeBox("Zone", {0, 0, 5}, {4, 4, 2}, kZoneLayer, true);
        wall = MakeBox("Wall", {0, 0, 10}, {4, 4, 1}, kWallLayer);
        ball = MakeSphere("Ball", {0, 0, 20}, 1, kBallLayer);
        pill = MakeCapsule("Pill", {0, 0, 30}, 0.5f, 3, 1, kPillLayer);
        floor = MakeFloor("Floor", {0, -2, 0}, 50, kFloorLayer);
    }
    SceneObject *zone, *wall, *ball, *pill, *floor;
};

// One row of a cast table, used for both rays and spheres; the sphere's radius is not in the row
// but fixed at 0.5 in the loop. When expect is null, distance is not read.
struct CastCase {
    const char* label;
    Vec3 origin;
    Vec3 direction;
    float maxDistance;
    int mask;
    QueryTriggers triggers;
    const char* expect;  // nullptr: no hit
    float distance;
};

TEST_F(Queries, RaycastHonoursMasksTriggersAndDistance) {
    const float inf = Physics::kInfinity;
    // Distances are worked from the fixture: the wall's centre 10 less half its depth 0.5 gives
    // 9.5, and the capsule's top at y = 1.5 seen from y = 10 gives 8.5. The 3.9 and 4.1 rows
    // bracket the zone's face at 4.
    const CastCase cases[] = {
        {"everything", {0, 0, 0}, {0, 0, 1}, inf, Physics::kAllLayers, QueryTriggers::Collide, "Zone", 4},
        {"triggers ignored", {0, 0, 0}, {0, 0, 1}, inf, Physics::kAllLayers, QueryTriggers::Ignore, "Wall", 9.5f},
        {"wall and zone masked out",
         {0, 0, 0},
         {0, 0, 1},
         inf,
         ~(Bit(kWallLayer) | Bit(kZoneLayer)),
         QueryTriggers::Collide,
         "Ball",
         19},
        {"capsule layer only", {0, 0, 0}, {0, 0, 1}, inf, Bit(kPillLayer), QueryTriggers::Collide, "Pill", 29.5f},
        {"trigger layer, triggers ignored",
         {0, 0, 0},
         {0, 0, 1},
         inf,
         Bit(kZoneLayer),
         QueryTriggers::Ignore,
         nullptr,
         0},
        {"empty mask", {0, 0, 0}, {0, 0, 1}, inf, 0, QueryTriggers::Collide, nullptr, 0},
        {"too short", {0, 0, 0}, {0, 0, 1}, 3.9f, Physics::kAllLayers, QueryTriggers::Collide, nullptr, 0},
        {"just long enough", {0, 0, 0}, {0, 0, 1}, 4.1f, Physics::kAllLayers, QueryTriggers::Collide, "Zone", 4},
        {"unnormalised direction", {0, 0, 0}, {0, 0, 7}, inf, Bit(kWallLayer), QueryTriggers::Collide, "Wall", 9.5f},
        {"down onto the mesh", {3, 0, 3}, {0, -1, 0}, inf, Physics::kAllLayers, QueryTriggers::Collide, "Floor", 2},
        {"mesh from below (two-sided)",
         {3, -5, 3},
         {0, 1, 0},
         inf,
         Bit(kFloorLayer),
         QueryTriggers::Collide,
         "Floor",
         3},
        {"floor masked out", {3, 0, 3}, {0, -1, 0}, inf, ~Bit(kFloorLayer), QueryTriggers::Collide, nullptr, 0},
        {"sideways past everything",
         {0, 0, 0},
         {1, 0, 0},
         inf,
         Physics::kAllLayers,
         QueryTriggers::Collide,
         nullptr,
         0},
        {"zero direction", {0, 0, 0}, {0, 0, 0}, inf, Physics::kAllLayers, QueryTriggers::Collide, nullptr, 0},
        {"zero distance", {0, 0, 0}, {0, 0, 1}, 0, Physics::kAllLayers, QueryTriggers::Collide, nullptr, 0},
        {"capsule from the side", {-10, 1, 30}, {1, 0, 0}, inf, Bit(kPillLayer), QueryTriggers::Collide, "Pill", 9.5f},
        {"capsule cap from above", {0, 10, 30}, {0, -1, 0}, inf, Bit(kPillLayer), QueryTriggers::Collide, "Pill", 8.5f},
    };
    for (const CastCase& c : cases) {
        SCOPED_TRACE(c.label);
        RaycastHit hit;
        bool found = Physics::Raycast(c.origin, c.direction, hit, c.maxDistance, c.mask, c.triggers);
        // The overload without a hit result must give the same answer for every row, including the
        // misses.
        EXPECT_EQ(found, Physics::Raycast(c.origin, c.direction, c.maxDistance, c.mask, c.triggers));
        // Rows that expect a miss leave here, so the zero-direction row never reaches the
        // normalize below, which would divide by a zero length.
        if (!c.expect) {
            EXPECT_FALSE(found) << "hit " << NameOf(hit);
            continue;
        }
        ASSERT_TRUE(found);
        EXPECT_EQ(NameOf(hit), c.expect);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        // Distances are in world units whatever the length of the direction: the row with
        // direction (0, 0, 7) still expects 9.5, so the expected point needs the unit vector.
        Vec3 dir = glm::normalize(c.direction);
        Vec3 expectPoint = c.origin + dir * c.distance;
        EXPECT_NEAR(glm::length(hit.point - expectPoint), 0, 1e-3f);
        // A dot product of 1 is right only because each listed ray meets its surface head-on. A
        // row with a slanting hit would need a looser check.
        EXPECT_NEAR(glm::dot(hit.normal, -dir), 1, 1e-3f) << "the normal faces the ray";
        EXPECT_EQ(hit.collider, hit.object->GetComponent<Collider>());
        // None of the fixture's objects has a Rigidbody, so a hit must leave this field null.
        EXPECT_EQ(hit.rigidbody, nullptr);
    }
}

TEST_F(Queries, SphereCastHonoursMasksTriggersAndDistance) {
    const float inf = Physics::kInfinity;
    // The distance is how far the sphere's centre travels, so a head-on hit comes one radius
    // before the ray's: 4 - 0.5 = 3.5 for the zone. At x = 2.4 the centre passes 0.4 outside the
    // wall's edge at x = 2, so a sharp edge is met sqrt(0.25 - 0.16) = 0.3 before the face, at
    // 9.2. At x = 2.6 the gap of 0.6 is wider than the radius.
    const CastCase cases[] = {
        {"everything", {0, 0, 0}, {0, 0, 1}, inf, Physics::kAllLayers, QueryTriggers::Collide, "Zone", 3.5f},
        {"triggers ignored", {0, 0, 0}, {0, 0, 1}, inf, Physics::kAllLayers, QueryTriggers::Ignore, "Wall", 9},
        {"ball layer", {0, 0, 0}, {0, 0, 1}, inf, Bit(kBallLayer), QueryTriggers::Collide, "Ball", 18.5f},
        {"capsule layer", {0, 0, 0}, {0, 0, 1}, inf, Bit(kPillLayer), QueryTriggers::Collide, "Pill", 29},
        {"trigger layer, triggers ignored",
         {0, 0, 0},
         {0, 0, 1},
         inf,
         Bit(kZoneLayer),
         QueryTriggers::Ignore,
         nullptr,
         0},
        {"too short", {0, 0, 0}, {0, 0, 1}, 3.4f, Physics::kAllLayers, QueryTriggers::Collide, nullptr, 0},
        {"down onto the mesh", {3, 0, 3}, {0, -1, 0}, inf, Physics::kAllLayers, QueryTriggers::Collide, "Floor", 1.5f},
        // 9.2 for a sharp edge; Bullet rounds box edges by its 0.04 margin, so contact comes a little later.
        {"grazing the wall's edge",
         {2.4f, 0, 0},
         {0, 0, 1},
         inf,
         Bit(kWallLayer),
         QueryTriggers::Collide,
         "Wall",
         9.227f},
        {"passing the wall's edge", {2.6f, 0, 0}, {0, 0, 1}, inf, Bit(kWallLayer), QueryTriggers::Collide, nullptr, 0},
    };
    for (const CastCase& c : cases) {
        SCOPED_TRACE(c.label);
        RaycastHit hit;
        bool found = Physics::SphereCast(c.origin, 0.5f, c.direction, hit, c.maxDistance, c.mask, c.triggers);
        if (!c.expect) {
            EXPECT_FALSE(found) << "hit " << NameOf(hit);
            continue;
        }
        ASSERT_TRUE(found);
        EXPECT_EQ(NameOf(hit), c.expect);
        EXPECT_NEAR(hit.distance, c.distance, 1e-2f);
        // The point is on the surface, one radius ahead of the sphere's centre at contact.
        Vec3 dir = glm::normalize(c.direction);
        // Uses the reported distance, not the table's, so an error in the distance does not show
        // up again as an error in the point.
        Vec3 centre = c.origin + dir * hit.distance;
        EXPECT_NEAR(glm::length(hit.point - centre), 0.5f, 1e-2f);
        // Looser than the ray test because of the grazing row: there the normal leans sideways,
        // and for a sharp edge the dot product is only 0.3 / 0.5 = 0.6.
        EXPECT_GT(glm::dot(hit.normal, -dir), 0.5f);
    }
}

TEST_F(Queries, AllHitsAreSortedByDistanceOnePerCollider) {
    auto hits = Physics::RaycastAll({0, 0, 0}, {0, 0, 1});
    EXPECT_THAT(Names(hits), ElementsAre("Zone", "Wall", "Ball", "Pill"));
    // Strictly less, so the list holds no ties and no collider twice.
    for (size_t i = 1; i < hits.size(); ++i) EXPECT_LT(hits[i - 1].distance, hits[i].distance);
    EXPECT_NEAR(hits[1].distance, 9.5f, 1e-3f);
    EXPECT_THAT(Names(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, Physics::kInfinity, Physics::kAllLayers,
                                          QueryTriggers::Ignore)),
                ElementsAre("Wall", "Ball", "Pill"));
    // A limit of 20 keeps the ball at 19 and drops the capsule at 29.5.
    EXPECT_THAT(Names(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 20)), ElementsAre("Zone", "Wall", "Ball"));
    EXPECT_THAT(Names(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, Physics::kInfinity, Bit(kBallLayer) | Bit(kPillLayer))),
                ElementsAre("Ball", "Pill"));
    // The closest of the all-hits is the single hit.
    RaycastHit closest;
    // With default arguments a cast covers triggers too, as the first entry of the list is the
    // zone.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, closest));
    EXPECT_EQ(closest.collider, hits[0].collider);
    EXPECT_FLOAT_EQ(closest.distance, hits[0].distance);

    auto swept = Physics::SphereCastAll({0, 0, 0}, 0.5f, {0, 0, 1});
    EXPECT_THAT(Names(swept), ElementsAre("Zone", "Wall", "Ball", "Pill"));
    for (size_t i = 1; i < swept.size(); ++i) EXPECT_LT(swept[i - 1].distance, swept[i].distance);

    // A mesh is crossed by many triangles but reported once.
    SceneObject* roof = MakeFloor("Roof", {0, 5, 0}, 3);
    (void)roof;
    // The ray runs down at x = z = 0.1, clear of the row of shapes, so only the two meshes lie on
    // its path: the roof at y = 5 and then the floor at y = -2.
    EXPECT_THAT(Names(Physics::RaycastAll({0.1f, 10, 0.1f}, {0, -1, 0})), ElementsAre("Roof", "Floor"));
}

TEST_F(Queries, StartingInsideReportsThatColliderAtDistanceZero) {
    // Inside the trigger zone.
    RaycastHit hit;
    // The zone spans z = 4 to 6, so this ray begins in its middle.
    ASSERT_TRUE(Physics::Raycast({0, 0, 5}, {0, 0, 1}, hit));
    EXPECT_EQ(NameOf(hit), "Zone");
    // Compared exactly, because no surface is crossed: the distance is zero, the point is the
    // ray's own origin and the normal is the reversed direction.
    EXPECT_EQ(hit.distance, 0);
    EXPECT_EQ(hit.point, Vec3(0, 0, 5));
    EXPECT_EQ(hit.normal, Vec3(0, 0, -1));
    // ... which does not count when triggers are ignored: the wall is next.
    ASSERT_TRUE(
        Physics::Raycast({0, 0, 5}, {0, 0, 1}, hit, Physics::kInfinity, Physics::kAllLayers, QueryTriggers::Ignore));
    EXPECT_EQ(NameOf(hit), "Wall");
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    // Inside the wall, the ball and the capsule, whichever way the ray points.
    for (Vec3 dir : {Vec3(0, 0, 1), Vec3(0, 0, -1), Vec3(1, 1, 0)}) {
        // The wall spans z = 9.5 to 10.5 and 2 either way on x and y, so this origin is well
        // inside it.
        ASSERT_TRUE(Physics::Raycast({1, 1, 10.2f}, dir, hit));
        EXPECT_EQ(NameOf(hit), "Wall");
        EXPECT_EQ(hit.distance, 0);
        // The offset from the ball's centre is (0.5, 0.5, 0.3), about 0.77 long, which is inside
        // its radius of 1.
        ASSERT_TRUE(Physics::Raycast({0.5f, 0.5f, 20.3f}, dir, hit));
        EXPECT_EQ(NameOf(hit), "Ball");
        // This origin is in the rounded cap, not the straight part: the cap's centre is at y = 1,
        // so 1.4 is 0.4 above it, within the radius of 0.5.
        ASSERT_TRUE(Physics::Raycast({0, 1.4f, 30}, dir, hit));
        EXPECT_EQ(NameOf(hit), "Pill");
        EXPECT_EQ(hit.point, Vec3(0, 1.4f, 30));
    }
    // Even with a short ray.
    EXPECT_TRUE(Physics::Raycast({0, 0, 10}, {0, 0, 1}, 0.01f));
    // All-hits: the zone at 0 first, then the rest.
    auto all = Physics::RaycastAll({0, 0, 5}, {0, 0, 1});
    EXPECT_THAT(Names(all), ElementsAre("Zone", "Wall", "Ball", "Pill"));
    EXPECT_EQ(all[0].distance, 0);

    // A sphere that already overlaps the wall at its origin.
    ASSERT_TRUE(Physics::SphereCast({0, 0, 8.8f}, 1, {0, 0, -1}, hit, Physics::kInfinity, Bit(kWallLayer)));
    // The sphere reaches z = 9.8, past the wall's face at 9.5. It is reported even though the
    // sweep moves away from the wall.
    EXPECT_EQ(NameOf(hit), "Wall");
    EXPECT_EQ(hit.distance, 0);
    // For a starting overlap the point is the sphere's centre, not a place on the surface as in an
    // ordinary sweep hit.
    EXPECT_EQ(hit.point, Vec3(0, 0, 8.8f));
    // One that only touches the floor mesh at its origin.
    ASSERT_TRUE(Physics::SphereCast({3, -1.5f, 3}, 0.6f, {1, 0, 0}, hit));
    // From y = -1.5 a radius of 0.6 reaches -2.1, just through the floor at -2.
    EXPECT_EQ(NameOf(hit), "Floor");
    EXPECT_EQ(hit.distance, 0);
    auto swept = Physics::SphereCastAll({0, 0, 8.8f}, 1, {0, 0, 1});
    ASSERT_FALSE(swept.empty());
    EXPECT_EQ(NameOf(swept[0]), "Wall");
    EXPECT_EQ(swept[0].distance, 0);
    // The zone is absent because the sweep leaves it behind: its back face is at z = 6 and the
    // sphere starts no further back than 7.8.
    EXPECT_THAT(Names(swept), ElementsAre("Wall", "Ball", "Pill"));
    // A ray never starts inside a mesh (it is a surface).
    EXPECT_FALSE(Physics::Raycast({3, -2, 3}, {1, 0, 0}, Physics::kInfinity, Bit(kFloorLayer)));
}

TEST_F(Queries, OverlapSphereFindsTouchingColliders) {
    // Between the zone (1.5 away) and the wall (2 away), 3 above the floor.
    EXPECT_THAT(Names(Physics::OverlapSphere({0, 1, 7.5f}, 2.1f)), ElementsAre("Zone", "Wall"));
    // The zone is within reach here as well, so only the trigger setting can remove it.
    EXPECT_THAT(Names(Physics::OverlapSphere({0, 1, 7.5f}, 2.1f, Physics::kAllLayers, QueryTriggers::Ignore)),
                ElementsAre("Wall"));
    // The radii 1.6 and 1.4 bracket the 1.5 gap to the zone's back face, and both fall short of
    // the wall 2 away.
    EXPECT_THAT(Names(Physics::OverlapSphere({0, 1, 7.5f}, 1.6f)), ElementsAre("Zone"));
    EXPECT_THAT(Names(Physics::OverlapSphere({0, 1, 7.5f}, 1.4f)), IsEmpty());
    EXPECT_THAT(Names(Physics::OverlapSphere({0, 1, 7.5f}, 2.1f, Bit(kWallLayer))), ElementsAre("Wall"));
    // Lowered to y = 0, the sphere is 2 above the floor, so 2.1 now reaches all three. ElementsAre
    // checks the order too, and this is the order in which the fixture made them.
    EXPECT_THAT(Names(Physics::OverlapSphere({0, 0, 7.5f}, 2.1f)), ElementsAre("Zone", "Wall", "Floor"));
    // Half a unit above the floor and past the capsule: 0.6 touches, 0.4 does not.
    EXPECT_THAT(Names(Physics::OverlapSphere({0, -1.5f, 40}, 0.6f)), ElementsAre("Floor"));
    EXPECT_THAT(Names(Physics::OverlapSphere({0, -1.5f, 40}, 0.4f)), IsEmpty());
    // A box corner: the sphere near the corner of the wall but not touching it.
    // Near the wall's edge: 0.85 from it.
    EXPECT_THAT(Names(Physics::OverlapSphere({2.6f, 2.6f, 10}, 0.9f)), ElementsAre("Wall"));
    // The offset from the edge at (2, 2) is 0.6 on both axes, and 0.6 times the square root of 2
    // is about 0.85. Testing against a loose bounding box instead of the real shape would wrongly
    // report the wall here.
    EXPECT_THAT(Names(Physics::OverlapSphere({2.6f, 2.6f, 10}, 0.8f)), IsEmpty());
    EXPECT_TRUE(Physics::CheckSphere({0, 0, 20}, 0.1f));
    // The ball ends at z = 21 and the capsule begins at 29.5, so a radius of 1 at z = 25 touches
    // neither, nor the floor 2 below.
    EXPECT_FALSE(Physics::CheckSphere({0, 0, 25}, 1));
    // Capsule side and cap.
    EXPECT_THAT(Names(Physics::OverlapSphere({0.9f, 1, 30}, 0.45f)), ElementsAre("Pill"));
    // The capsule's side is at x = 0.5, leaving a gap of 0.4 between the two radii tried.
    EXPECT_THAT(Names(Physics::OverlapSphere({0.9f, 1, 30}, 0.35f)), IsEmpty());
    EXPECT_THAT(Names(Physics::OverlapSphere({0, 2.1f, 30}, 0.65f)), ElementsAre("Pill"));
    // The cap's top is at y = 1.5, so the gap from 2.1 is 0.6, again between the two radii.
    EXPECT_THAT(Names(Physics::OverlapSphere({0, 2.1f, 30}, 0.55f)), IsEmpty());
}

TEST_F(Queries, RotatedScaledAndOffsetShapes) {
    // A long thin box turned 90 degrees about y lies along x.
    SceneObject* beam = MakeBox("Beam", {0, 0, -10}, {1, 1, 10});
    // Turned after its collider was added, so the query must pick up the new pose. Unturned, the
    // beam would reach only x = 0.5 and the ray at x = 4 would miss it.
    beam->SetEulerAngles({0, 90, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({4, 0, -20}, {0, 0, 1}, hit));
    EXPECT_EQ(NameOf(hit), "Beam");
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
    // A unit box under a parent scaled by 2 on x and 3 on z, with its centre offset.
    SceneObject* parent = Make("Parent");
    parent->SetPosition({0, 0, -40});
    parent->SetLocalScale({2, 1, 3});
    SceneObject* child = Make("Child", parent);
    // The offset is in the child's local space, so the parent's scale stretches it along with the
    // size.
    child->AddComponent<BoxCollider>(Vec3(0, 0, 1), Vec3(1.0f));
    // Centre at z = -40 + 3 * 1 = -37, half depth 1.5: faces at -38.5 and -35.5.
    ASSERT_TRUE(Physics::Raycast({0, 0, -50}, {0, 0, 1}, hit, Physics::kInfinity, Physics::kAllLayers));
    EXPECT_EQ(NameOf(hit), "Child");
    EXPECT_NEAR(hit.distance, 11.5f, 1e-3f);
    ASSERT_TRUE(Physics::Raycast({-10, 0, -37}, {1, 0, 0}, hit));
    EXPECT_NEAR(hit.distance, 9, 1e-3f);  // half width 1
    // A sphere takes the largest scale; a capsule along x.
    SceneObject* big = MakeSphere("Big", {50, 0, 0}, 1);
    // Only y is scaled, yet the radius becomes 3 in every direction: the ray along x meets the
    // sphere at 50 - 3 = 47, which is 7 from its start.
    big->SetLocalScale({1, 3, 1});
    ASSERT_TRUE(Physics::Raycast({40, 0, 0}, {1, 0, 0}, hit));
    EXPECT_NEAR(hit.distance, 7, 1e-3f);
    // Axis 0 lays the capsule along x. Its height of 4 includes the caps, so it spans x = -2 to 2
    // and is met 8 units from -10.
    SceneObject* lying = MakeCapsule("Lying", {0, 0, 60}, 0.5f, 4, 0);
    (void)lying;
    ASSERT_TRUE(Physics::Raycast({-10, 0, 60}, {1, 0, 0}, hit));
    EXPECT_NEAR(hit.distance, 8, 1e-3f);
    // The straight part ends at x = 1.5, so at 1.4 the top is still a full radius up, at y = 0.5.
    ASSERT_TRUE(Physics::Raycast({1.4f, 10, 60}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
}

// Rays against randomly turned and scaled primitives: every hit point lies on the surface, the ray
// is clear just before it, and a ray that misses really misses (checked by sampling along it).
TEST_F(Queries, RayHitsAreExactOnTurnedAndScaledPrimitives) {
    // The fixed seed makes runs repeatable. Every value below comes from this one stream, so
    // adding or removing a draw changes all the shapes and rays after it.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> u(-1, 1);
    std::vector<SceneObject*> shapes;
    for (int i = 0; i < 30; ++i) {
        SceneObject* o = Make("S" + std::to_string(i));
        // A layer of their own keeps the fixture's row and floor out of the masked queries below.
        o->SetLayer(20);
        o->SetPosition({u(rng) * 10, u(rng) * 10 + 40, u(rng) * 10});
        o->SetEulerAngles({u(rng) * 180, u(rng) * 180, u(rng) * 180});
        // The scale is the same on all axes, from 1 to 1.5, so spheres and capsules keep their
        // true shape.
        o->SetLocalScale(Vec3(1.0f + 0.5f * std::abs(u(rng))));
        switch (i % 3) {
            case 0:
                o->AddComponent<BoxCollider>(Vec3(u(rng), 0, 0) * 0.3f, Vec3(1 + std::abs(u(rng)), 0.5f, 1.5f));
                break;
            case 1:
                o->AddComponent<SphereCollider>(Vec3(0, u(rng), 0) * 0.3f, 0.4f + 0.5f * std::abs(u(rng)));
                break;
            default:
                // Here i is 2, 5, 8 and so on; odd ones lie along x and even ones along z, before
                // the object's own rotation.
                o->AddComponent<CapsuleCollider>(Vec3(0.0f), 0.3f + 0.3f * std::abs(u(rng)), 2.5f, i % 2 ? 0 : 2);
                break;
        }
        shapes.push_back(o);
    }
    int hits = 0;
    for (int i = 0; i < 400; ++i) {
        Vec3 origin(u(rng) * 20, 40 + u(rng) * 20, u(rng) * 20);
        // Aims near a shape's centre, up to 1.5 off on each axis, so that the rays give both hits
        // and misses. The index cycles through the 30 shapes.
        Vec3 target = shapes[i % shapes.size()]->Position() + Vec3(u(rng), u(rng), u(rng)) * 1.5f;
        Vec3 dir = glm::normalize(target - origin);
        RaycastHit hit;
        // The target always lies within the limit of 60: origin and target differ by at most 20 +
        // 10 + 1.5 = 31.5 on each axis, about 55 in all.
        bool found = Physics::Raycast(origin, dir, hit, 60, Physics::LayerBit(20));
        // A starting overlap has no surface point, so the checks below would not apply to it.
        if (found && hit.distance == 0) continue;  // started inside
        if (!found) {
            // A sphere of radius 0 tests a single point. A miss is sampled at about 1200 points,
            // though a graze shorter than the 0.05 step could fall between two of them.
            for (float t = 0; t < 60; t += 0.05f)
                ASSERT_FALSE(Physics::CheckSphere(origin + dir * t, 0, Physics::LayerBit(20))) << "missed at " << t;
            continue;
        }
        ++hits;
        EXPECT_NEAR(glm::length(hit.point - (origin + dir * hit.distance)), 0, 1e-4f);
        EXPECT_TRUE(Physics::CheckSphere(hit.point, 1e-3f, Physics::LayerBit(20))) << "on the surface";
        // A point one thousandth before the hit must be free of all the shapes, not just the one
        // hit. This shows that no nearer shape was passed over.
        EXPECT_FALSE(Physics::CheckSphere(origin + dir * (hit.distance - 1e-3f), 0, Physics::LayerBit(20)))
            << "not inside anything just before";
        EXPECT_NEAR(glm::length(hit.normal), 1, 1e-4f);
        EXPECT_LT(glm::dot(hit.normal, dir), 0);
    }
    // Without a minimum count the test would pass even if nearly every ray missed or began inside
    // a shape.
    EXPECT_GT(hits, 100);  // about 170 of the 400 hit
}
