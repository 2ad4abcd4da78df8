/*
 * Builds scenes from JSON text through the scene loader and checks what the physics side makes of
 * them. The good case loads into the fixture's live scene, wakes the objects and then finds them
 * with rays. The bad cases load into a throwaway scene and look only at the error text. The
 * physics component types have to be registered before either kind of load.
 */
#include "PhysicsFixture.h"

#include "platform/data/SceneLoader.h"
#include "platform/physics/PhysicsTypes.h"

using namespace zv;
using namespace zv::test;

class PhysicsData : public PhysicsFixture {
protected:
    PhysicsData() { RegisterPhysicsTypes(); }
    // Wraps a bare object array in a level document and builds it into a scene that dies on
    // return, so only the result and the messages outlive the call. Clearing first means errors[0]
    // belongs to the latest load.
    bool Load(const std::string& objects) {
        errors.clear();
        auto op = std::make_unique<Scene>("L", 2);
        bool ok =
            SceneLoader::BuildSceneFromText(*op, R"({"name": "L", "objects": )" + objects + "}", "level.json", errors);
        return ok;
    }
    std::vector<std::string> errors;
};

TEST_F(PhysicsData, CollidersFromDataAreHitWhereTheFileSays) {
    std::vector<std::string> problems;
    const char* text = R"({"name": "L", "objects": [
      {"name": "Wall", "position": [0, 0, 10], "layer": 10,
       "components": [{"type": "BoxCollider", "size": [4, 4, 2], "center": [0, 0, 1]}]},
      {"name": "Ghost", "position": [0, 0, 5], "components": [{"type": "SphereCollider", "radius": 1, "isTrigger": true}]},
      {"name": "Floor", "components": [{"type": "MeshCollider",
        "mesh": {"vertices": [[-5, -1, -5], [5, -1, -5], [5, -1, 5], [-5, -1, 5]], "triangles": [0, 1, 2, 0, 2, 3]}}]},
      {"name": "Crate", "position": [0, 3, 0], "components": [{"type": "BoxCollider"},
        {"type": "Rigidbody", "mass": 2, "useGravity": false, "velocity": [1, 0, 0]}]}
    ]})";
    ASSERT_TRUE(SceneLoader::BuildSceneFromText(*scene, text, "level.json", problems)) << problems.front();
    // Built into the live test scene, the objects wait dormant until woken.
    for (const char* name : {"Wall", "Ghost", "Floor", "Crate"}) engine.Wake(scene->Find(name));
    RaycastHit hit;
    // The mask holds the wall's layer alone, so the ghost standing nearer at z = 5 cannot answer.
    ASSERT_TRUE(Physics::Raycast(Vec3(0, 0, 0), Axis::Forward, hit, 100, 1 << 10));
    EXPECT_EQ(hit.object, scene->Find("Wall"));
    EXPECT_NEAR(hit.distance, 10.0f, 0.05f) << "centre offset 1, half depth 1";
    ASSERT_TRUE(Physics::Raycast(Vec3(0, 0, 0), Axis::Forward, hit, 100, Physics::kAllLayers, QueryTriggers::Collide));
    EXPECT_EQ(hit.object, scene->Find("Ghost"));
    // Two units off on x and z, the ray comes down beside the crate instead of on it.
    ASSERT_TRUE(Physics::Raycast(Vec3(2, 5, 2), -Axis::Up, hit, 100));
    EXPECT_EQ(hit.object, scene->Find("Floor"));
    auto* body = scene->Find("Crate")->GetComponent<Rigidbody>();
    EXPECT_FLOAT_EQ(body->Mass(), 2.0f);
    EXPECT_FALSE(body->UseGravity());
}

TEST_F(PhysicsData, BadPhysicsDataFailsTheLoadWithItsField) {
    EXPECT_FALSE(Load(R"([{"name": "A", "components": [{"type": "BoxCollider", "size": [1, 2]}]}])"));
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].find("level.json: A: BoxCollider.size: expected [x, y, z]"), std::string::npos) << errors[0];
    EXPECT_FALSE(Load(
        R"([{"name": "A", "components": [{"type": "MeshCollider", "mesh": {"vertices": [], "triangles": "x"}}]}])"));
    EXPECT_NE(errors[0].find("MeshCollider.mesh.triangles: expected an array"), std::string::npos) << errors[0];
}
