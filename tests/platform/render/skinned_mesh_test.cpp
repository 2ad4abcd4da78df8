/*
 * Deforms a quad with weighted blend shapes and checks the result in three places: the blended
 * positions, the render item with its bounds, and a baked mesh. EyeMesh supplies a 1 by 1 quad
 * with two shapes that both act on its top edge, so their effects add up on the same vertices.
 */
#include "RenderFixture.h"

#include "platform/render/RenderList.h"
#include "platform/render/SkinnedMeshRenderer.h"

using namespace zv;
using namespace zv::test;

namespace {

// A quad whose top edge two shapes move: "Up" lifts it, "Wide" pushes its corners apart.
std::shared_ptr<Mesh> EyeMesh() {
    auto m = ProceduralMesh::Build(ProceduralMesh::Shape::Quad);
    m->SetName("Eye");
    Mesh::BlendShape up{"Up", {}, {}}, wide{"Wide", {}, {}};
    for (const auto& v : m->vertices) {
        // One delta per vertex in vertex order, zeros included, because the lists run parallel to
        // the mesh's vertices.
        up.deltaPositions.push_back(v.position.y > 0 ? Vec3(0, 1, 0) : Vec3(0.0f));
        wide.deltaPositions.push_back(v.position.y > 0 ? Vec3(glm::sign(v.position.x), 0, 0) : Vec3(0.0f));
    }
    m->blendShapes = {up, wide};
    return m;
}

class SkinnedMesh : public RenderFixture {
protected:
    SkinnedMeshRenderer* MakeEye() {
        SceneObject* o = Make("Eye");
        o->SetPosition({0, 0, 5});
        auto* r = o->AddComponent<SkinnedMeshRenderer>();
        r->mesh = EyeMesh();
        return r;
    }
};

TEST_F(SkinnedMesh, WeightsBlendTheVerticesByPercent) {
    SkinnedMeshRenderer* eye = MakeEye();
    const auto& base = eye->mesh->vertices;
    eye->SetBlendShapeWeight("Up", 50);
    eye->SetBlendShapeWeight(1, 100);
    EXPECT_FLOAT_EQ(eye->GetBlendShapeWeight(0), 50);
    EXPECT_FLOAT_EQ(eye->GetBlendShapeWeight("Wide"), 100);
    const auto& p = eye->BlendedPositions();
    ASSERT_EQ(p.size(), base.size());
    for (size_t i = 0; i < p.size(); ++i) {
        Vec3 expected = base[i].position;
        // Up at 50 percent adds half of its (0, 1, 0) and Wide at 100 the full step sideways: the
        // corner (0.5, 0.5) ends at (1.5, 1.0).
        if (expected.y > 0) expected += Vec3(glm::sign(expected.x), 0.5f, 0);
        EXPECT_THAT(p[i], Near3(expected)) << "vertex " << i;
    }
    // Written straight into the field, as data or an animation would, the weights still take effect.
    eye->blendShapeWeights = {0, 0};
    for (size_t i = 0; i < p.size(); ++i) EXPECT_THAT(eye->BlendedPositions()[i], Near3(base[i].position));
}

TEST_F(SkinnedMesh, RenderItemsCarryTheBlendedShapeAndItsBounds) {
    SkinnedMeshRenderer* eye = MakeEye();
    Camera* cam = MakeCamera("Cam");
    RenderList plain = BuildRenderList(*cam);
    auto items = plain.ItemsOf(eye);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->blendedPositions, nullptr) << "unweighted: the mesh is drawn as it is";
    eye->SetBlendShapeWeight(0, 100);
    RenderList list = BuildRenderList(*cam);
    items = list.ItemsOf(eye);
    ASSERT_EQ(items.size(), 1u);
    ASSERT_NE(items[0]->blendedPositions, nullptr);
    // The top edge sits at 0.5 and full Up adds 1. Bounds taken from the plain mesh would stop at
    // 0.5 and could cull a shape that is in view.
    EXPECT_NEAR(items[0]->worldBounds.Max().y, 1.5f, 1e-4f);

    Mesh baked;
    eye->BakeMesh(baked);
    EXPECT_TRUE(baked.blendShapes.empty());
    EXPECT_NEAR(baked.bounds.Max().y, 1.5f, 1e-4f);
}

TEST_F(SkinnedMesh, ShapesTheMeshLacksAreLoggedAndIgnored) {
    SkinnedMeshRenderer* eye = MakeEye();
    // Valid indices are 0 and 1, so 2 is the first past the end. Each of the three bad calls logs
    // its own error, and the read at -1 also returns 0.
    eye->SetBlendShapeWeight(2, 100);
    eye->SetBlendShapeWeight("Blink", 100);
    EXPECT_FLOAT_EQ(eye->GetBlendShapeWeight(-1), 0);
    EXPECT_TRUE(log.Contains(Log::Level::Error, "SkinnedMeshRenderer on Eye: no blend shape 2 (mesh 'Eye' has 2)"));
    EXPECT_TRUE(log.Contains(Log::Level::Error, "mesh 'Eye' has no blend shape 'Blink'"));
    EXPECT_EQ(log.Count(Log::Level::Error), 3);
    EXPECT_TRUE(eye->blendShapeWeights.size() <= 2u);
}

}  // namespace
