/*
 * Checks the registry that render components join and leave, and the order in which lists built
 * from it come out. Several tests destroy a component and run a frame, which disturbs the
 * registry's own order, then expect results in scene order all the same. Others compare
 * HierarchyBefore with a real scene walk, and follow cameras, lights and settings through their
 * selection rules. The last two look at the items themselves: how property overrides reach them,
 * and that a list used again carries nothing over.
 */
#include "RenderFixture.h"

#include "platform/render/Light.h"
#include "platform/render/LightingSettings.h"
#include "platform/render/Outline.h"
#include "platform/render/RenderList.h"
#include "platform/render/RenderRegistry.h"

using namespace zv;
using namespace zv::test;
using Pass = RenderList::Pass;

namespace {

class RenderRegistryTest : public RenderFixture {
protected:
    const RenderRegistry& Registry() { return engine.Local<RenderRegistry>(); }

    // Gives the opaque renderers in drawing order. The list is held in a local so that its items
    // last through the loop, while the pointers returned lead to the scene's components and stay
    // good after it is gone.
    std::vector<const Renderer*> OpaqueRenderers(const Camera& cam) {
        std::vector<const Renderer*> out;
        const RenderList list = BuildRenderList(cam);
        for (const RenderItem& item : list.Items(Pass::Opaque)) out.push_back(item.renderer);
        return out;
    }
};

TEST_F(RenderRegistryTest, ComponentsAreListedFromJoiningUntilDestroyed) {
    MeshRenderer* box = MakeBox("Box");
    auto* sun = Make("Sun")->AddComponent<Light>();
    Camera* cam = MakeCamera("Cam");
    EXPECT_THAT(Registry().Renderers(), testing::Contains(box));
    EXPECT_THAT(Registry().Lights(), testing::ElementsAre(sun));
    EXPECT_THAT(Registry().Cameras(), testing::ElementsAre(cam));

    // Inactive or disabled stays listed (a scene walk would skip it); the list leaves it out.
    box->Owner()->SetActive(false);
    EXPECT_THAT(Registry().Renderers(), testing::Contains(box));
    // Being listed and being in play are separate questions: the registry keeps the inactive box,
    // and this check is what tells it apart.
    EXPECT_FALSE(RenderRegistry::InPlay(*box));
    EXPECT_TRUE(BuildRenderList(*cam).Items(Pass::Opaque).empty());

    Component::Destroy(box->Owner());
    Component::Destroy(sun);
    // The registry is read after a frame has run, so the test asks for removal by then and not
    // straight after Destroy.
    Step();
    EXPECT_THAT(Registry().Renderers(), testing::Not(testing::Contains(box)));
    EXPECT_TRUE(Registry().Lights().empty());
}

// The registry is reordered as components leave; what is drawn at one depth still comes in the
// scene's order, as a walk of the scene would give it.
TEST_F(RenderRegistryTest, EqualDepthsKeepTheScenesOrder) {
    SceneObject* group = Make("Group");
    MeshRenderer* first = MakeBox("First");
    MeshRenderer* gone = MakeBox("Gone");
    MeshRenderer* second = MakeBox("Second");
    MeshRenderer* child = MakeBox("Child");
    child->Owner()->SetParent(group);
    Camera* cam = MakeCamera("Cam");
    // Taken from between two others, so that closing the gap can change the registry's order.
    // First must still come before Second.
    Component::Destroy(gone->Owner());
    Step();
    // Group (with Child below it) was made first, so Child comes first of all.
    EXPECT_THAT(OpaqueRenderers(*cam), testing::ElementsAre(child, first, second));

    // Moving an object does not make its renderer join again, so the new place must come from the
    // hierarchy. Second now follows Child inside Group, and Group comes before First.
    second->Owner()->SetParent(group);
    EXPECT_THAT(OpaqueRenderers(*cam), testing::ElementsAre(child, second, first));
}

TEST_F(RenderRegistryTest, HierarchyOrderIsTheSceneWalksOrder) {
    SceneObject* a = Make("A");
    SceneObject* a1 = Make("A1", a);
    SceneObject* a2 = Make("A2", a);
    SceneObject* a2x = Make("A2x", a2);
    SceneObject* b = Make("B");
    Component* onA = a->AddComponent<Light>();
    // A second light on A itself, not on the object A2, which has none. Components of one object
    // count in the order they were added, and before those of its children.
    Component* onA2 = a->AddComponent<Light>();
    Component* onA1 = a1->AddComponent<Light>();
    Component* onA2x = a2x->AddComponent<Light>();
    Component* onB = b->AddComponent<Light>();
    Scene* first = engine.Scenes().ActiveScene();
    Scene* other = engine.Scenes().CreateScene("Other");
    // Other is active just while C is made, so that C belongs to the second scene. Its light is
    // added later, with the first scene active again, and must still sort after everything in the
    // first.
    engine.Scenes().SetActiveScene(other);
    SceneObject* c = engine.CreateObject("C");
    engine.Scenes().SetActiveScene(first);
    Component* onC = c->AddComponent<Light>();

    const std::vector<Component*> walk = {onA, onA2, onA1, onA2x, onB, onC};
    std::vector<Component*> found;
    for (Light* l : engine.FindObjectsOfType<Light>()) found.push_back(l);
    // Fatal, because the pair checks below mean nothing if the expected walk is itself wrong.
    ASSERT_EQ(found, walk) << "the fixture's order is the scene walk's";
    for (size_t i = 0; i < walk.size(); ++i)
        for (size_t j = 0; j < walk.size(); ++j) {
            SCOPED_TRACE(testing::Message() << i << " before " << j);
            // Covers the pairs both ways round and each component against itself. For i equal to j
            // the answer must be false, as a sort's comparison requires.
            EXPECT_EQ(engine.HierarchyBefore(walk[i], walk[j]), i < j);
        }
}

TEST_F(RenderRegistryTest, CamerasLightsAndSettingsComeInSceneOrder) {
    auto* lateSun = Make("Late sun")->AddComponent<Light>();
    auto* lamp = Make("Lamp")->AddComponent<Light>();
    lamp->type = Light::Type::Point;
    auto* sun = Make("Sun")->AddComponent<Light>();
    // The earliest light leaves so that the registry may be reordered before the rest is checked.
    Component::Destroy(lateSun);
    Step();
    auto* firstSettings = Make("First lighting")->AddComponent<LightingSettings>();
    Make("Second lighting")->AddComponent<LightingSettings>();
    Camera* back = MakeCamera("Back");
    Camera* front = MakeCamera("Front");
    Camera* overlay = MakeCamera("Overlay");
    overlay->isOverlay = true;
    // A lower depth puts the overlay ahead of the other two cameras, so Main has to skip it by its
    // flag and not by its place.
    overlay->depth = -1;

    RenderList list = BuildRenderList(*front);
    EXPECT_THAT(list.lights, testing::ElementsAre(sun, lamp)) << "directional first, each kind in scene order";
    EXPECT_EQ(list.lighting, firstSettings);
    EXPECT_THAT(Camera::AllCameras(), testing::ElementsAre(overlay, back, front)) << "by depth, ties in scene order";
    EXPECT_EQ(Camera::Main(), back) << "the first that is not an overlay";
    // The explicit flag outranks order: Back still comes first among the ordinary cameras but is
    // no longer the main one.
    front->mainCamera = true;
    EXPECT_EQ(Camera::Main(), front);
}

TEST_F(RenderRegistryTest, ItemsReferTheirMaterialAndDrawTheOverrides) {
    auto shared = MakeMaterial("Paint", Material::Shader::Lit, {0.2f, 0.4f, 0.6f, 1});
    auto stripes = std::make_shared<Texture>();
    MeshRenderer* plain = MakeBox("Plain");
    MeshRenderer* tinted = MakeBox("Tinted", 0, {1, 0, 5});
    // Both boxes share one material, so a difference between their items can come only from the
    // overrides set on the second.
    for (MeshRenderer* r : {plain, tinted}) r->SetSharedMaterial(0, AssetRef<Material>(shared));
    tinted->Properties().SetColor(Material::Ids::Color, {1, 0, 0, 1});
    tinted->Properties().SetTexture(Material::Ids::MainTex, AssetRef<Texture>(stripes));
    tinted->Properties().SetTextureScale(Material::Ids::MainTex, {2, 3});
    tinted->Properties().SetFloat(Material::Ids::Color, 7);  // a float of that id is not the colour

    RenderList list = BuildRenderList(*MakeCamera("Cam"));
    // The item pointers lead into the list, so it has to stay alive while they are read.
    const RenderItem* a = list.ItemsOf(plain).at(0);
    const RenderItem* b = list.ItemsOf(tinted).at(0);
    EXPECT_EQ(a->material, shared.get());
    EXPECT_EQ(b->material, shared.get());
    EXPECT_EQ(a->overrides, nullptr);
    // The item points at the renderer's own property block and makes no copy. Without overrides
    // the pointer is null, as for the plain box.
    EXPECT_EQ(b->overrides, tinted->FindProperties(0));
    EXPECT_EQ(a->color, shared->color);
    // The override replaces the colour outright and is not multiplied with the material's {0.2,
    // 0.4, 0.6, 1}.
    EXPECT_EQ(b->color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(b->texture->Get(), stripes.get());
    EXPECT_EQ(b->textureScale, Vec2(2, 3));
    // What is drawn is what the resolved material says.
    const Material resolved = tinted->ResolvedMaterial(0);
    EXPECT_EQ(b->color, resolved.color);
    EXPECT_EQ(b->emission, resolved.emission);
    EXPECT_EQ(b->texture->Get(), resolved.mainTexture.Get());
    EXPECT_EQ(b->textureScale, resolved.textureScale);
    EXPECT_EQ(b->renderQueue, resolved.RenderQueue());
}

TEST_F(RenderRegistryTest, ARebuiltListKeepsNothingOfTheLastOne) {
    MeshRenderer* box = MakeBox("Box");
    auto* outline = box->Owner()->AddComponent<Outline>();
    Camera* cam = MakeCamera("Cam");
    // One list is filled three times. The second build must clear both items and outlines, and the
    // third brings the box back without its outline, which shows that the two are cleared and
    // filled independently.
    RenderList list;
    BuildRenderList(*cam, list);
    ASSERT_EQ(list.Items(Pass::Opaque).size(), 1u);
    ASSERT_EQ(list.outlines.size(), 1u);
    box->Owner()->SetActive(false);
    BuildRenderList(*cam, list);
    EXPECT_TRUE(list.Items(Pass::Opaque).empty());
    EXPECT_TRUE(list.outlines.empty());
    box->Owner()->SetActive(true);
    outline->SetEnabled(false);
    BuildRenderList(*cam, list);
    EXPECT_EQ(list.Items(Pass::Opaque).size(), 1u);
    EXPECT_TRUE(list.outlines.empty());
}

}  // namespace
