#include "UiFixture.h"

#include "platform/engine/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTypes.h"

namespace zv::test {
namespace {

// A canvas on a 3D object (a tool's progress ring): drawn where the camera sees the object, at the size the
// object's scale gives it there, and not at all from behind.
class WorldCanvas : public UiFixture {
protected:
    WorldCanvas() { RegisterRenderTypes(); }
};

TEST_F(WorldCanvas, StandsWhereTheCameraSeesItsObjectAndShrinksWithDistance) {
    SceneObject* root = Build(R"({"name": "World", "children": [
        {"name": "Eye", "components": [{"type": "Camera", "mainCamera": true, "fieldOfView": 60}]},
        {"name": "Tool", "position": [0, 0, 2], "children": [
            {"name": "Ring Canvas", "scale": [0.001, 0.001, 0.001], "components": [
                {"type": "Canvas", "renderMode": "WorldSpace"},
                {"type": "RectTransform", "sizeDelta": [200, 200]}],
             "children": [{"name": "Ring", "components": [
                {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                {"type": "Image", "raycastTarget": false}]}]}]}]})");
    ASSERT_TRUE(root) << ::testing::PrintToString(errors);
    Step();
    Camera* eye = root->Find("Eye")->GetComponent<Camera>();
    SceneObject* tool = root->Find("Tool");
    auto* ring = root->Find("Tool/Ring Canvas/Ring")->GetComponent<RectTransform>();

    const Vec2 centre(eye->WorldToScreenPoint(tool->Position()));
    const UiRect near = ring->ScreenRect();
    EXPECT_NEAR(near.x + near.width / 2, centre.x, 0.5f);
    EXPECT_NEAR(near.y + near.height / 2, centre.y, 0.5f);
    // 0.2 m across at 2 m: as wide as the camera draws 0.2 m there.
    const float expected = eye->WorldToScreenPoint(tool->Position() + Vec3(0.1f, 0, 0)).x -
                           eye->WorldToScreenPoint(tool->Position() - Vec3(0.1f, 0, 0)).x;
    EXPECT_NEAR(near.width, expected, 1.0f);

    tool->SetPosition(Vec3(0.5f, 0.2f, 4));
    const UiRect far = ring->ScreenRect();
    EXPECT_NEAR(far.width, near.width / 2, 1.5f);
    EXPECT_NEAR(far.x + far.width / 2, eye->WorldToScreenPoint(tool->Position()).x, 0.5f);

    tool->SetPosition(Vec3(0, 0, -2));
    EXPECT_FLOAT_EQ(ring->ScreenRect().width, 0) << "nothing is drawn of an object behind the camera";
}

}  // namespace
}  // namespace zv::test
