/*
 * Builds small scenes from JSON and checks how a canvas's overlayCamera path resolves to a Camera
 * component: a marked camera is accepted, an unmarked one draws a warning, and a target without a
 * camera fails the build.
 */
#include "UiFixture.h"

#include "platform/render/Camera.h"
#include "platform/render/RenderTypes.h"

using namespace zv;
using namespace zv::test;

class OverlayCamera : public UiFixture {
protected:
    OverlayCamera() { RegisterRenderTypes(); }
};

TEST_F(OverlayCamera, CanvasReferencesTheCameraThatDrawsOverIt) {
    // The canvas comes before the camera it names, so the path must resolve to an object listed
    // later; the next test has the opposite order.
    SceneObject* root = Build(R"({"name": "Main", "children": [
        {"name": "Canvas", "components": [{"type": "Canvas", "overlayCamera": "Main/Showcase#Camera"}]},
        {"name": "Showcase", "components": [{"type": "Camera", "isOverlay": true}]}]})");
    ASSERT_TRUE(root) << ::testing::PrintToString(errors);
    auto* canvas = root->Find("Canvas")->GetComponent<Canvas>();
    EXPECT_EQ(canvas->overlayCamera.Get(), root->Find("Showcase")->GetComponent<Camera>());
    EXPECT_EQ(log.Count(Log::Level::Warning), 0);
}

TEST_F(OverlayCamera, ACameraNotMarkedAsOverlayIsFlagged) {
    ASSERT_TRUE(Build(R"({"name": "Main", "children": [
        {"name": "Showcase", "components": [{"type": "Camera"}]},
        {"name": "Canvas", "components": [{"type": "Canvas", "overlayCamera": "Main/Showcase"}]}]})"))
        << ::testing::PrintToString(errors);
    EXPECT_TRUE(log.Contains(
        Log::Level::Warning,
        "Canvas Main/Canvas: overlayCamera Main/Showcase is not marked isOverlay, so it draws under the interface"));
    // Main/Canvas exists but carries no Camera, so Build returns null instead of merely logging.
    EXPECT_FALSE(Build(R"({"name": "Main", "children": [
        {"name": "Canvas", "components": [{"type": "Canvas", "overlayCamera": "Main/Canvas"}]}]})"));
}
