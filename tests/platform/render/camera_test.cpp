/*
 * Checks a camera's lens and placement against numbers worked out by hand, on a 1280 x 720 screen
 * whose origin is the bottom-left pixel. The tests place a camera, ask it to turn pixels into rays
 * or world points into pixels, and measure the answers along the owner's right, up and forward
 * axes, so rotated cameras are checked as strictly as plain ones. Later tests cover how live
 * cameras are chosen and sorted. The last two change the static screen size in Input and put it
 * back before they end.
 */
#include "RenderFixture.h"

#include "platform/input/Input.h"
#include "platform/render/ScreenAnchor.h"

#include <cmath>

using namespace zv;
using namespace zv::test;

namespace {

class CameraTest : public RenderFixture {};

struct Pose {
    const char* name;
    Vec3 position;
    Vec3 euler;
};

const Pose kPoses[] = {
    {"identity", {0, 0, 0}, {0, 0, 0}},
    {"yawed right", {3, 1, -2}, {0, 90, 0}},
    {"pitched down and yawed left", {-1, 4, 7}, {30, -45, 0}},
    {"rolled", {0, 2, 0}, {10, 200, 35}},
};

// The ray is expected to start on the near plane, not at the camera's position, so its origin is
// the position moved forward by nearClipPlane. The centre pixel gives a direction free of any
// field of view effect, which leaves position and rotation as the only things tested.
TEST_F(CameraTest, RayThroughScreenCentreRunsAlongForwardFromTheNearPlane) {
    for (const Pose& pose : kPoses) {
        SCOPED_TRACE(pose.name);
        Camera* cam = MakeCamera(pose.name, pose.position, pose.euler);
        Camera::Ray ray = cam->ScreenPointToRay(Vec2(640, 360));
        EXPECT_THAT(ray.direction, Near3(cam->Owner()->Forward()));
        EXPECT_THAT(ray.origin, Near3(pose.position + cam->Owner()->Forward() * cam->nearClipPlane));
    }
}

TEST_F(CameraTest, CornerRaysSpanTheFieldOfViewWithXRightAndYUp) {
    Camera* cam = MakeCamera("Cam", {2, 0, 0}, {0, 90, 0});
    cam->fieldOfView = 50;
    // The field of view is the vertical angle, so 50 degrees means 25 to either side of forward.
    // Here tanHalf is about 0.466, and the aspect of about 1.778 stretches it to about 0.829
    // across.
    const float tanHalf = std::tan(25 * math::kDeg2Rad), aspect = 1280.0f / 720.0f;
    const SceneObject* o = cam->Owner();
    struct Corner {
        Vec2 pixel;
        float right, up;  // expected signs
    } corners[] = {{{0, 0}, -1, -1}, {{1280, 0}, 1, -1}, {{0, 720}, -1, 1}, {{1280, 720}, 1, 1}};
    for (const Corner& c : corners) {
        SCOPED_TRACE(testing::Message() << "pixel " << c.pixel.x << ", " << c.pixel.y);
        Vec3 d = cam->ScreenPointToRay(c.pixel).direction;
        // Dividing by the forward part turns a direction of whatever length into a slope, which
        // can be compared with the tangent directly. Without it the corner values would shrink as
        // the ray is normalised.
        float f = glm::dot(d, o->Forward());
        EXPECT_NEAR(glm::dot(d, o->Right()) / f, c.right * tanHalf * aspect, 1e-4f);
        EXPECT_NEAR(glm::dot(d, o->Up()) / f, c.up * tanHalf, 1e-4f);
    }
}

TEST_F(CameraTest, ScreenAndWorldPointsRoundTrip) {
    Camera* persp = MakeCamera("Perspective", {1, 2, -3}, {15, 30, 5});
    Camera* ortho = MakeCamera("Ortho", {0, 10, 0}, {90, 0, 0});
    ortho->orthographic = true;
    ortho->orthographicSize = 4;
    Camera* half = MakeCamera("Right half", {0, 0, -5});
    // The rect is in fractions of the screen: x 0.5 and width 0.5 cover pixels 640 to 1280.
    half->rect = {0.5f, 0, 0.5f, 1};
    // Points outside the view must survive the trip too. The orthographic camera looks straight
    // down and shows 4 units either way vertically, so the point with z 40 lands far off its
    // screen.
    const Vec3 points[] = {{0, 0, 0}, {4, -1, 6}, {-3, 2.5f, 1}, {0.2f, 0.1f, 40}};
    for (Camera* cam : {persp, ortho, half})
        for (const Vec3& p : points) {
            SCOPED_TRACE(cam->Owner()->Name());
            Vec3 s = cam->WorldToScreenPoint(p);
            EXPECT_THAT(cam->ScreenToWorldPoint(s), Near3(p));
            // The z of a screen point is the distance along the camera's forward axis, not the
            // straight-line distance. ScreenToWorldPoint relies on it to find the one point under
            // the pixel that was meant.
            EXPECT_NEAR(s.z, glm::dot(p - cam->Owner()->Position(), cam->Owner()->Forward()), 1e-3f);
        }
    // Something to the camera's right lands right of centre, above it lands higher.
    Vec3 s = persp->WorldToScreenPoint(persp->Owner()->Position() + persp->Owner()->Forward() * 5.0f +
                                       persp->Owner()->Right() + persp->Owner()->Up());
    EXPECT_GT(s.x, 640);
    EXPECT_GT(s.y, 360);
    // The half-screen camera's centre is the middle of the right half.
    EXPECT_NEAR(half->WorldToScreenPoint({0, 0, 0}).x, 960, 1e-3f);
}

// The matrices the backend uses must agree with the CPU mapping, depth -1 at near to +1 at far.
TEST_F(CameraTest, ViewProjectionMatchesScreenMappingInGlClipSpace) {
    Camera* persp = MakeCamera("Perspective", {1, 2, -3}, {15, 30, 5});
    Camera* ortho = MakeCamera("Ortho", {0, 0, -10});
    ortho->orthographic = true;
    for (Camera* cam : {persp, ortho}) {
        SCOPED_TRACE(cam->Owner()->Name());
        const Mat4 vp = cam->ViewProjectionMatrix();
        const SceneObject* o = cam->Owner();
        for (Vec3 offset : {Vec3(0.5f, -0.3f, 4), Vec3(-2, 1, 12), Vec3(0, 0, 2)}) {
            // The offset is laid out along the camera's own axes, so the same three offsets lie in
            // front of both cameras in spite of their different rotations.
            Vec3 p = o->Position() + o->Right() * offset.x + o->Up() * offset.y + o->Forward() * offset.z;
            Vec4 clip = vp * Vec4(p, 1);
            // A w of zero or less would make the divide below meaningless, so the test stops here
            // instead of comparing nonsense.
            ASSERT_GT(clip.w, 0);
            Vec3 ndc = Vec3(clip) / clip.w;
            Vec3 s = cam->WorldToScreenPoint(p);
            // Clip space runs from -1 to 1 and pixels from 0 to the screen size: an ndc.x of 0
            // gives (0 + 1) * 0.5 * 1280 = 640, the centre column.
            EXPECT_NEAR((ndc.x + 1) * 0.5f * 1280, s.x, 1e-2f);
            EXPECT_NEAR((ndc.y + 1) * 0.5f * 720, s.y, 1e-2f);
        }
        auto depthAt = [&](float d) {
            Vec4 clip = vp * Vec4(o->Position() + o->Forward() * d, 1);
            return clip.z / clip.w;
        };
        EXPECT_NEAR(depthAt(cam->nearClipPlane), -1, 1e-4f);
        EXPECT_NEAR(depthAt(cam->farClipPlane), 1, 1e-3f);
        EXPECT_LT(depthAt(5), depthAt(50)) << "+z runs into the screen";
    }
}

TEST_F(CameraTest, OrthographicRaysAreParallelAndSpanTheSize) {
    Camera* cam = MakeCamera("Ortho", {0, 0, -10});
    cam->orthographic = true;
    cam->orthographicSize = 3;
    Camera::Ray top = cam->ScreenPointToRay(Vec2(640, 720));
    Camera::Ray left = cam->ScreenPointToRay(Vec2(0, 360));
    EXPECT_THAT(top.direction, Near3(Vec3(0, 0, 1)));
    EXPECT_THAT(left.direction, Near3(Vec3(0, 0, 1)));
    // The orthographic size is half the visible height, so a size of 3 puts the top edge 3 above
    // the axis. The width follows from the aspect: the left edge lies at -3 * 1.778, about -5.33.
    EXPECT_NEAR(top.origin.y, 3, 1e-4f);
    EXPECT_NEAR(left.origin.x, -3 * 1280.0f / 720.0f, 1e-4f);
}

// Bad lens values are warnings and not load errors, so the scene must still load. A vertical angle
// of 0 would make the usual 1 / tan(angle / 2) scale infinite, which is why each matrix entry and
// the ray are checked for being finite.
TEST_F(CameraTest, BadLensDataIsReportedAndKeptUsable) {
    ASSERT_TRUE(LoadSceneText(R"({"name": "L", "objects": [{"name": "Cam", "components": [
        {"type": "Camera", "nearClipPlane": 0, "farClipPlane": -1, "fieldOfView": 0}]}]})"));
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "Camera on Cam: near clip plane 0 must be above 0"));
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "Camera on Cam: far clip plane -1 must be beyond"));
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "Camera on Cam: field of view 0"));
    Camera* cam = Camera::Main();
    ASSERT_NE(cam, nullptr);
    Mat4 vp = cam->ViewProjectionMatrix();
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) EXPECT_TRUE(std::isfinite(vp[c][r]));
    Vec3 d = cam->ScreenPointToRay(Vec2(10, 10)).direction;
    EXPECT_TRUE(std::isfinite(d.x) && std::isfinite(d.y) && std::isfinite(d.z));
}

// Disabling the component and deactivating its owner must each take a camera out of the choice.
// The overlay is created first, so creation order alone would have picked it over the plain one.
TEST_F(CameraTest, MainPrefersTheMarkedCameraThenTheFirstOrdinaryOne) {
    Camera* overlay = MakeCamera("Overlay");
    overlay->isOverlay = true;
    Camera* plain = MakeCamera("Plain");
    Camera* marked = MakeCamera("Marked");
    marked->mainCamera = true;
    EXPECT_EQ(Camera::Main(), marked);
    marked->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), plain);
    marked->SetEnabled(true);
    marked->Owner()->SetActive(false);
    EXPECT_EQ(Camera::Main(), plain);
    plain->Owner()->SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr) << "an overlay camera is never the main one by default";
}

TEST_F(CameraTest, AllCamerasAreTheLiveOnesByDepth) {
    Camera* a = MakeCamera("A");
    a->depth = 5;
    Camera* b = MakeCamera("B");
    b->depth = -1;
    Camera* c = MakeCamera("C");
    c->depth = 5;
    Camera* off = MakeCamera("Off");
    off->SetEnabled(false);
    // Lowest depth comes first, and equal depths keep creation order: b at -1, then a and c, both
    // at 5. The disabled camera is left out.
    EXPECT_THAT(Camera::AllCameras(), testing::ElementsAre(b, a, c));
}

}  // namespace

namespace {

struct FitCase {
    int width, height;
    float verticalDegrees;  // what the camera then shows from bottom to top
};

// A minimum across keeps a narrow (portrait) screen from seeing less width than it asks for, and leaves a screen
// wide enough alone.
TEST_F(CameraTest, AMinimumAcrossWidensTheViewOfANarrowScreenOnly) {
    const float across = 60;
    // For 720 x 1280 the half width is tan(30) = 0.577, and dividing by the aspect 0.5625 gives
    // 1.026, whose angle of 45.75 doubles to 91.49. At 1280 x 720 the 60 degrees upright already
    // show about 91 across, so nothing is widened.
    for (const FitCase& c :
         {FitCase{1280, 720, 60}, FitCase{1000, 1000, 60}, FitCase{720, 1280, 91.49f}, FitCase{1080, 2340, 102.72f}}) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        Input::SetScreenSize(c.width, c.height);
        Camera* cam = MakeCamera("Cam");
        cam->fieldOfView = 60;
        cam->minHorizontalFieldOfView = across;
        const float w = static_cast<float>(c.width), h = static_cast<float>(c.height);
        const Vec3 top = cam->ScreenPointToRay(Vec2(w * 0.5f, h)).direction;
        const Vec3 right = cam->ScreenPointToRay(Vec2(w, h * 0.5f)).direction;
        // Reading the angle straight from y and z works because this camera is not rotated and
        // looks along +z.
        EXPECT_NEAR(2 * std::atan2(top.y, top.z) * math::kRad2Deg, c.verticalDegrees, 0.05f);
        EXPECT_GE(2 * std::atan2(right.x, right.z) * math::kRad2Deg, across - 0.01f);
        // The projection agrees with the rays: the top edge's ray lands on the top edge.
        EXPECT_NEAR(cam->WorldToScreenPoint(cam->Owner()->Position() + top * 5.0f).y, h, 0.5f);
        Component::Destroy(cam->Owner());
    }
    Input::SetScreenSize(1280, 720);
}

struct AnchorCase {
    int width, height;
    Vec2 pixel;  // where the anchored object shows
};

// Measured in the shorter side, the offset from the corner is the same distance on the screen whatever its shape.
TEST_F(CameraTest, AScreenAnchorHoldsItsObjectAtTheSameDistanceFromTheCorner) {
    // The expected pixels come from the offset times the shorter side, counted from the lower
    // right corner. For 1280 x 720 that is 0.4 * 720 = 288 to the left and 0.2 * 720 = 144 up; for
    // 1080 x 2340 it is 432 and 216.
    for (const AnchorCase& c : {AnchorCase{1280, 720, {1280 - 288, 144}}, AnchorCase{720, 1280, {720 - 288, 144}},
                                AnchorCase{1080, 2340, {1080 - 432, 216}}}) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        Input::SetScreenSize(c.width, c.height);
        Camera* cam = MakeCamera("Cam", {1, 2, 3}, {0, 40, 0});
        cam->minHorizontalFieldOfView = 60;
        // The control is a child of the camera's object, and the camera is moved and turned, so a
        // placement that ignored the camera's transform would miss the pixel.
        SceneObject* control = Make("Control", cam->Owner());
        auto* anchor = control->AddComponent<ScreenAnchor>();
        anchor->corner = Vec2(1, 0);
        anchor->offset = Vec2(-0.4f, 0.2f);
        anchor->depth = 0.6f;
        // The anchor is given a frame to place its object before the position is read.
        Step();
        const Vec3 shown = cam->WorldToScreenPoint(control->Position());
        EXPECT_NEAR(shown.x, c.pixel.x, 0.5f);
        EXPECT_NEAR(shown.y, c.pixel.y, 0.5f);
        EXPECT_NEAR(shown.z, 0.6f, 1e-4f);
        Component::Destroy(cam->Owner());
        Step();
    }
    Input::SetScreenSize(1280, 720);
}

}  // namespace
