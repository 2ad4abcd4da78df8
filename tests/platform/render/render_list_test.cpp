/*
 * Checks what BuildRenderList collects for one camera: which pass and window mask a renderer gets,
 * how items are sorted and culled, and how draws and triangles are counted. The tests set up a
 * small scene through the fixture, build a list and look items up by renderer or by pass. Lists
 * are built afresh after scene changes, since a change is expected to show in the next list.
 * Outlines, lights and the chosen lighting settings travel in the same list. The final test needs
 * no list and evaluates the ambient, fog and sky formulas directly on LightingSettings.
 */
#include "RenderFixture.h"

#include "platform/render/Light.h"
#include "platform/render/LightingSettings.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Outline.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderLayers.h"
#include "platform/render/RenderList.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/TrailRenderer.h"

#include <optional>

using namespace zv;
using namespace zv::test;
using Pass = RenderList::Pass;
using Mask = RenderItem::Mask;

namespace {

class RenderListTest : public RenderFixture {
protected:
    std::shared_ptr<Material> glass = MakeMaterial("Glass", Material::Shader::UnlitTransparent);
};

// Turns a layer number into its culling mask bit: Bit(6) is 64, and ~Bit(6) lets through the other
// layers.
constexpr int Bit(int layer) { return 1 << layer; }

// Each row gives a renderer's layer and kind, the camera's mask and the expected outcome, where an
// empty pass means not drawn. The rows fix the precedence: the culling mask can remove anything, a
// window writer goes to Windows even if transparent or on layer 6 or 7, and transparency then
// beats the layer's own pass but keeps its window mask. Layer 12 stays out even when the mask
// holds just its bit.
TEST_F(RenderListTest, LayerWindowAndCullingMaskDecideThePass) {
    struct Case {
        int layer;
        bool windowWriter;
        bool transparent;
        int cullingMask;
        std::optional<Pass> pass;
        Mask mask;
    } cases[] = {
        {0, false, false, RenderLayers::kAll, Pass::Opaque, Mask::None},
        {3, false, false, RenderLayers::kAll, Pass::Opaque, Mask::None},
        {6, false, false, RenderLayers::kAll, Pass::Inside, Mask::InsideWindows},
        {7, false, false, RenderLayers::kAll, Pass::Outside, Mask::OutsideWindows},
        {12, false, false, RenderLayers::kAll, std::nullopt, Mask::None},
        {0, true, false, RenderLayers::kAll, Pass::Windows, Mask::None},
        {6, true, false, RenderLayers::kAll, Pass::Windows, Mask::None},
        {7, true, true, RenderLayers::kAll, Pass::Windows, Mask::None},
        {12, true, false, RenderLayers::kAll, std::nullopt, Mask::None},
        {0, false, true, RenderLayers::kAll, Pass::Transparent, Mask::None},
        {6, false, true, RenderLayers::kAll, Pass::Transparent, Mask::InsideWindows},
        {7, false, true, RenderLayers::kAll, Pass::Transparent, Mask::OutsideWindows},
        {6, false, false, ~Bit(6), std::nullopt, Mask::None},
        {0, true, false, ~Bit(0), std::nullopt, Mask::None},
        {8, false, false, Bit(8), Pass::Opaque, Mask::None},
        {0, false, false, Bit(8), std::nullopt, Mask::None},
        {12, false, false, Bit(12), std::nullopt, Mask::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "layer " << c.layer << (c.windowWriter ? ", window" : "")
                                        << (c.transparent ? ", transparent" : "") << ", mask " << std::hex
                                        << c.cullingMask);
        MeshRenderer* box = MakeBox("Box", c.layer);
        box->windowWriter = c.windowWriter;
        if (c.transparent) box->materials = {glass};
        Camera* cam = MakeCamera("Cam");
        cam->cullingMask = c.cullingMask;
        RenderList list = BuildRenderList(*cam);
        EXPECT_EQ(list.PassOf(box), c.pass);
        // Counting the whole list as well shows that the box is not drawn a second time in some
        // other pass.
        EXPECT_EQ(list.DrawCount(), c.pass ? 1 : 0);
        if (c.pass) {
            EXPECT_EQ(list.ItemsOf(box)[0]->mask, c.mask);
        }
        // The scene lives on through the loop, so this row's box has to go inactive or it would
        // add to the next row's draw count.
        box->Owner()->SetActive(false);
        cam->Owner()->SetActive(false);
    }
}

TEST_F(RenderListTest, AnyRendererKindCanBeAWindow) {
    // Five kinds of renderer are given something to draw in their own way: a mesh, trail points, a
    // skinned mesh, line positions and emitted particles. The window flag is then set through the
    // base class, so the pass must not depend on the kind.
    std::vector<Renderer*> windows;
    windows.push_back(MakeBox("Screen"));
    SceneObject* trailObject = Make("Stencil trail");
    trailObject->SetPosition({0, 0, 5});
    auto* trail = trailObject->AddComponent<TrailRenderer>();
    trail->AddPosition({0, 0, 5});
    trail->AddPosition({1, 0, 5});
    windows.push_back(trail);
    auto* skinned = Make("Flash")->AddComponent<SkinnedMeshRenderer>();
    skinned->Owner()->SetPosition({0, 0, 5});
    skinned->mesh = ProceduralMesh::Build(ProceduralMesh::Shape::Quad);
    windows.push_back(skinned);
    auto* line = Make("Portal rim")->AddComponent<LineRenderer>();
    line->positions = {{0, 0, 5}, {1, 1, 5}};
    windows.push_back(line);
    auto* sparks = Make("Sparks")->AddComponent<ParticleSystem>();
    sparks->Owner()->SetPosition({0, 0, 5});
    sparks->Emit(3);
    windows.push_back(sparks);
    for (Renderer* r : windows) r->windowWriter = true;
    RenderList list = BuildRenderList(*MakeCamera("Cam"));
    for (Renderer* r : windows) EXPECT_EQ(list.PassOf(r), Pass::Windows) << r->Owner()->Name();
    // One draw for each renderer: the three particles go out together and do not count separately.
    EXPECT_EQ(list.DrawCount(), 5);
}

TEST_F(RenderListTest, OnlyLiveRenderersAppearAndLayerChangesShowInTheNextList) {
    Camera* cam = MakeCamera("Cam");
    MeshRenderer* body = MakeBox("Body", 7);
    MeshRenderer* off = MakeBox("Disabled");
    off->SetEnabled(false);
    SceneObject* parent = Make("Hidden parent");
    MeshRenderer* child = MakeBox("Child");
    child->Owner()->SetParent(parent);
    // The child itself stays active. It must drop out because of its parent, and come back below
    // when the parent does, without being touched.
    parent->SetActive(false);

    RenderList before = BuildRenderList(*cam);
    EXPECT_EQ(before.PassOf(body), Pass::Outside);
    EXPECT_EQ(before.PassOf(off), std::nullopt);
    EXPECT_EQ(before.PassOf(child), std::nullopt);

    // A zapped alien: the body moves from the outside layer to everywhere.
    body->Owner()->SetLayer(0);
    parent->SetActive(true);
    RenderList after = BuildRenderList(*cam);
    EXPECT_EQ(after.PassOf(body), Pass::Opaque);
    EXPECT_EQ(after.PassOf(child), Pass::Opaque);
    body->Owner()->SetLayer(RenderLayers::kHide);
    EXPECT_EQ(BuildRenderList(*cam).PassOf(body), std::nullopt);
}

TEST_F(RenderListTest, OpaqueGoesFrontToBackAndTransparentBackToFrontWithinQueues) {
    Camera* cam = MakeCamera("Cam");
    MeshRenderer* farBox = MakeBox("Far", 0, {0, 0, 20});
    MeshRenderer* nearBox = MakeBox("Near", 0, {0, 0, 4});
    MeshRenderer* midBox = MakeBox("Mid", 0, {0, 0, 10});
    // The nearest box gets a later queue, so sorting by distance alone would put it first and
    // fail. The expected order is Mid at 10 and Far at 20 in the default queue, then Near at 4.
    auto late = MakeMaterial("Late");
    late->renderQueue = Material::Queue::AlphaTest;
    nearBox->materials = {late};
    // Made in the order near, far, mid, so neither creation order nor its reverse gives the
    // expected 30, 8, 3. Blending needs the farther surface drawn first, for the nearer one to be
    // laid over it.
    for (auto [name, z] : {std::pair{"Glass near", 3.0f}, {"Glass far", 30.0f}, {"Glass mid", 8.0f}})
        MakeBox(name, 0, {0, 0, z})->materials = {glass};

    RenderList list = BuildRenderList(*cam);
    auto names = [&](Pass p) {
        std::vector<std::string> out;
        for (const RenderItem& item : list.Items(p)) out.push_back(item.renderer->Owner()->Name());
        return out;
    };
    EXPECT_THAT(names(Pass::Opaque), testing::ElementsAre("Mid", "Far", "Near")) << "queue first, then near to far";
    EXPECT_THAT(names(Pass::Transparent), testing::ElementsAre("Glass far", "Glass mid", "Glass near"));
    (void)farBox;
    (void)midBox;
}

TEST_F(RenderListTest, ItemsOutsideTheViewAreLeftOut) {
    Camera* cam = MakeCamera("Cam");
    cam->farClipPlane = 50;
    MeshRenderer* ahead = MakeBox("Ahead", 0, {0, 0, 5});
    MeshRenderer* behind = MakeBox("Behind", 0, {0, 0, -5});
    MeshRenderer* aside = MakeBox("Aside", 0, {30, 0, 5});
    // At depth 5 a half angle of 30 degrees reaches up to 5 * 0.577 = 2.89. The centre lies 0.4
    // above that, at 3.29, so a test of the centre point alone would drop a box whose lower part
    // is in view.
    MeshRenderer* edge = MakeBox("On the edge", 0, {0, 5 * std::tan(30 * math::kDeg2Rad) + 0.4f, 5});
    MeshRenderer* beyond = MakeBox("Beyond far", 0, {0, 0, 60});
    RenderList list = BuildRenderList(*cam);
    EXPECT_TRUE(list.PassOf(ahead));
    EXPECT_TRUE(list.PassOf(edge)) << "partly in view is drawn";
    EXPECT_FALSE(list.PassOf(behind));
    EXPECT_FALSE(list.PassOf(aside));
    EXPECT_FALSE(list.PassOf(beyond));
}

TEST_F(RenderListTest, CountsDrawsAndTrianglesPerSubmeshMaterial) {
    auto mesh = std::make_shared<Mesh>(ProceduralMesh::Box());
    mesh->SetName("Crate");
    // The box has 36 indices, and 18 of them make 6 triangles. Both halves use the same vertices
    // but are drawn with their own material.
    mesh->subMeshes = {{0, 18}, {18, 18}};  // three faces each
    mesh->Changed();
    MeshRenderer* two = MakeBox("Two materials");
    two->mesh = mesh;
    two->materials = {MakeMaterial("A", Material::Shader::Lit, {1, 0, 0, 1}),
                      MakeMaterial("B", Material::Shader::Lit, {0, 1, 0, 1})};
    MakeBox("Plain", 0, {2, 0, 5});
    auto* line = Make("Line")->AddComponent<LineRenderer>();
    line->positions = {{0, 0, 5}, {1, 0, 5}, {2, 0, 5}};
    RenderList list = BuildRenderList(*MakeCamera("Cam"));
    // Two submeshes, the plain box and the line make four draws.
    EXPECT_EQ(list.DrawCount(), 4);
    // The halves give 6 each and the plain box 12. The line's three points make two segments of
    // two triangles each, which adds 4.
    EXPECT_EQ(list.TriangleCount(), 6 + 6 + 12 + 4);
    auto items = list.ItemsOf(two);
    ASSERT_EQ(items.size(), 2u);
    // One material is pure red and the other pure green, so the sums show that both were used
    // without fixing which item comes first.
    EXPECT_EQ(items[0]->color.r + items[1]->color.r, 1);
    EXPECT_EQ(items[0]->color.g + items[1]->color.g, 1);

    // A broken mesh is reported once and not drawn.
    mesh->indices.insert(mesh->indices.end(), {0, 1, 999});
    mesh->Changed();
    RenderList broken = BuildRenderList(*MakeCamera("Cam 2"));
    // Built just to meet the broken mesh a second time: the error count below must still be 1.
    BuildRenderList(*MakeCamera("Cam 3"));
    EXPECT_FALSE(broken.PassOf(two));
    EXPECT_EQ(log.Count(Log::Level::Error), 1);
    EXPECT_TRUE(log.Contains(
        Log::Level::Error,
        "MeshRenderer on Two materials: mesh 'Crate' is not drawn: index 999 at [38] is past the 24 vertices"));
}

TEST_F(RenderListTest, OutlinesNameTheDrawnItemsUnderTheirObject) {
    SceneObject* figure = Make("Figure");
    auto* outline = figure->AddComponent<Outline>();
    outline->width = 16;
    MeshRenderer* body = MakeBox("Body", 6);
    body->Owner()->SetParent(figure);
    // Lies under the outlined object but is not drawn, so it must not get an outline entry. The
    // bystander is drawn but lies outside the figure, so it gets none either.
    MeshRenderer* hidden = MakeBox("Hidden", RenderLayers::kHide);
    hidden->Owner()->SetParent(figure);
    MakeBox("Bystander", 0, {2, 0, 5});
    Camera* cam = MakeCamera("Cam");

    RenderList list = BuildRenderList(*cam);
    ASSERT_EQ(list.outlines.size(), 1u);
    const auto& o = list.outlines[0];
    EXPECT_EQ(o.pass, Pass::Inside);
    // An outline holds no renderer. It names a pass and an index into that pass's items, so it has
    // meaning only together with the list it came from.
    EXPECT_EQ(list.Items(o.pass)[o.item].renderer, body);
    EXPECT_FLOAT_EQ(o.width, 16);
    outline->width = 0;
    EXPECT_TRUE(BuildRenderList(*cam).outlines.empty());
    // The width is put back first, so that the empty result below can come only from the disabled
    // component.
    outline->width = 16;
    outline->SetEnabled(false);
    EXPECT_TRUE(BuildRenderList(*cam).outlines.empty());
}

TEST_F(RenderListTest, CarriesTheLiveLightsAndLighting) {
    auto* lamp = Make("Lamp")->AddComponent<Light>();
    lamp->type = Light::Type::Point;
    // Made after the lamp and left at its default type, yet expected ahead of the point light in
    // the list.
    auto* sun = Make("Sun")->AddComponent<Light>();
    auto* off = Make("Off")->AddComponent<Light>();
    off->SetEnabled(false);
    SceneObject* mainLighting = Make("Main lighting");
    mainLighting->AddComponent<LightingSettings>();
    SceneObject* levelLighting = Make("Level lighting");
    auto* level = levelLighting->AddComponent<LightingSettings>();
    // The settings made first are switched off, so the list has to pass over them and take the
    // level's.
    mainLighting->SetActive(false);
    RenderList list = BuildRenderList(*MakeCamera("Cam"));
    EXPECT_THAT(list.lights, testing::ElementsAre(sun, lamp));
    EXPECT_EQ(list.lighting, level);
}

TEST_F(RenderListTest, LightingFormulasForAmbientFogAndSky) {
    auto* s = Make("Lighting")->AddComponent<LightingSettings>();
    s->ambientMode = LightingSettings::AmbientMode::Trilight;
    s->ambientSkyColor = {1, 0, 0, 1};
    s->ambientEquatorColor = {0, 1, 0, 1};
    s->ambientGroundColor = {0, 0, 1, 1};
    EXPECT_EQ(s->AmbientAt({0, 1, 0}), s->ambientSkyColor);
    EXPECT_EQ(s->AmbientAt({1, 0, 0}), s->ambientEquatorColor);
    // The direction has length 2, so the result must not depend on a unit vector or run past the
    // ground colour.
    EXPECT_EQ(s->AmbientAt({0, -2, 0}), s->ambientGroundColor);
    EXPECT_FLOAT_EQ(s->FogVisibility(100), 1) << "no fog";
    s->fog = true;
    // Linear fog falls from 1 at the start to 0 at the end: at 20 it is (30 - 20) / (30 - 10) =
    // 0.5. Distances of 5 and 40 lie outside the range and are held at 1 and 0.
    s->fogStart = 10;
    s->fogEnd = 30;
    EXPECT_FLOAT_EQ(s->FogVisibility(5), 1);
    EXPECT_FLOAT_EQ(s->FogVisibility(20), 0.5f);
    EXPECT_FLOAT_EQ(s->FogVisibility(40), 0);
    s->fogMode = LightingSettings::FogMode::Exponential;
    // Exponential fog is exp(-density * distance), here exp(-0.1 * 10), about 0.37. The start and
    // end set above play no part in it.
    s->fogDensity = 0.1f;
    EXPECT_NEAR(s->FogVisibility(10), std::exp(-1.0f), 1e-6f);
    s->skybox = LightingSettings::SkyboxMode::Gradient;
    // Straight up, level and straight down hit the gradient's three colours exactly, so no blend
    // between them is tested here.
    EXPECT_EQ(s->SkyAt({0, 1, 0}), s->skyTopColor);
    EXPECT_EQ(s->SkyAt({0, 0, 1}), s->skyHorizonColor);
    EXPECT_EQ(s->SkyAt({0, -1, 0}), s->skyBottomColor);
    s->skybox = LightingSettings::SkyboxMode::Color;
    EXPECT_EQ(s->SkyAt({0, 1, 0}), s->skyColor);
}

}  // namespace
