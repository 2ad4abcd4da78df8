#include "support/EngineFixture.h"

#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "player/CamSetting.h"
#include "player/CameraControl.h"

#include <gtest/gtest.h>

namespace zv::test {
namespace {

class CameraShakeTest : public EngineFixture {
protected:
    // The camera is a child of the rig, so its local position holds the shake offset alone.
    CameraShakeTest() {
        SceneObject* rig = Make("Rig");
        camObject = Make("Camera", rig);
        control = rig->AddComponent<CameraControl>();
        control->cam = camObject->AddComponent<Camera>();
    }

    // Steps until the shake has moved the camera and settled back to rest.
    void WaitUntilSettled() {
        bool moved = false;
        StepUntil(
            [&] {
                // The camera also stands at zero before the first offset, so rest counts only
                // after a movement has been seen.
                moved = moved || camObject->LocalPosition() != Vec3(0.0f);
                return moved && !control->cameraShaking && camObject->LocalPosition() == Vec3(0.0f);
            },
            600);
        EXPECT_TRUE(moved);
    }

    SceneObject* camObject = nullptr;
    CameraControl* control = nullptr;
};

TEST_F(CameraShakeTest, ShakesWithinStrengthAndReturnsToZero) {
    // A different bound on each axis would expose swapped components.
    control->shakeStrength = Vec3(0.2f, 0.1f, 0.05f);
    control->CameraShake(0.5f);
    EXPECT_TRUE(control->cameraShaking);
    for (int i = 0; i < 30; ++i) {
        Vec3 p = camObject->LocalPosition();
        EXPECT_LE(std::fabs(p.x), 0.2f + 1e-5f);
        EXPECT_LE(std::fabs(p.y), 0.1f + 1e-5f);
        EXPECT_LE(std::fabs(p.z), 0.05f + 1e-5f);
        Step();
    }
    Step(30);
    EXPECT_FALSE(control->cameraShaking);
    EXPECT_EQ(camObject->LocalPosition(), Vec3(0.0f));
}

TEST_F(CameraShakeTest, FurtherRequestsLengthenTheRunningShake) {
    double start = Time::GameTime();
    control->CameraShake(0.5f);
    Step(5);
    control->CameraShake(0.5f);
    // The second request adds its whole length to the total, 0.5 + 0.5 = 1.0, though five frames
    // have already run.
    EXPECT_FLOAT_EQ(control->shakeDuration, 1.0f);
    WaitUntilSettled();
    // One second of shaking, then one settling step.
    EXPECT_NEAR(Time::GameTime() - start, 1.0 + control->shakesDelay, 0.05);
}

TEST_F(CameraShakeTest, RequestWhileSettlingStartsAFreshShake) {
    // A long settling step leaves the camera still on its way back when the next request comes.
    control->shakesDelay = 0.2f;
    control->CameraShake(0.1f);
    ASSERT_TRUE(StepUntil([&] { return !control->cameraShaking; }, 60));
    control->CameraShake(0.5f);
    EXPECT_TRUE(control->cameraShaking);
    EXPECT_FLOAT_EQ(control->shakeDuration, 0.5f);  // not added to the shake that had ended
    ASSERT_TRUE(StepUntil([&] { return !control->cameraShaking; }, 120));
    Step(20);
    EXPECT_EQ(camObject->LocalPosition(), Vec3(0.0f));
}

TEST_F(CameraShakeTest, ZeroStepLengthStillEnds) {
    control->shakesDelay = 0;
    control->CameraShake(0.2f);
    EXPECT_TRUE(StepUntil([&] { return !control->cameraShaking && camObject->LocalPosition() == Vec3(0.0f); }, 60));
}

// A camera at eye height on its rig shakes about where it stands and goes back there, also when a second
// shake comes while the first settles; it does not drop to the rig's feet.
TEST_F(CameraShakeTest, ShakesAboutTheCamerasRestingPlace) {
    const Vec3 eye(0, 1.8f, 0);
    camObject->SetLocalPosition(eye);
    control->shakesDelay = 0.1f;
    control->CameraShake(0.3f);
    for (int i = 0; i < 18; ++i) {
        EXPECT_LE(glm::length(camObject->LocalPosition() - eye), glm::length(control->shakeStrength) + 1e-5f) << i;
        Step();
    }
    ASSERT_TRUE(StepUntil([&] { return !control->cameraShaking; }, 60));
    control->CameraShake(0.2f);
    ASSERT_TRUE(StepUntil([&] { return !control->cameraShaking; }, 60));
    Step(20);
    EXPECT_EQ(camObject->LocalPosition(), eye);
}

TEST_F(CameraShakeTest, WithoutACameraNothingShakes) {
    control->cam = nullptr;
    Step();
    EXPECT_TRUE(log.Contains(Log::Level::Error, "Camera is null"));
    control->CameraShake(1.0f);
    EXPECT_FALSE(control->cameraShaking);
}

// The expected angles fit 45 * height / width, held between 50 and 160: 1080 x 2340 gives 97.5, a
// square gives 45 and is raised to 50, and 100 x 10000 is cut to 160.
TEST(CamSettingTest, FieldOfViewFitsTheScreen) {
    struct Case {
        int width, height;
        float fov;
    } cases[] = {{1080, 2340, 97.5f}, {1000, 1000, 50}, {1000, 2000, 90}, {100, 10000, 160}, {1920, 1080, 50}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(CamSetting::FieldOfViewFor(c.width, c.height), c.fov) << c.width << "x" << c.height;
}

class CamSettingObjectTest : public EngineFixture {};

TEST_F(CamSettingObjectTest, SetsItsCameraOrRemovesItself) {
    SceneObject* withCamera = Make("WithCamera");
    auto* camera = withCamera->AddComponent<Camera>();
    withCamera->AddComponent<CamSetting>();
    SceneObject* bare = Make("Bare");
    bare->AddComponent<CamSetting>();
    Step(2);
    // The fixture's headless screen is 1280 x 720: wider than tall, the lower bound.
    EXPECT_FLOAT_EQ(camera->fieldOfView, 50.0f);
    EXPECT_EQ(bare->GetComponent<CamSetting>(), nullptr);
}

}  // namespace
}  // namespace zv::test

namespace zv::test {
namespace {

class CameraShakeOnItsOwnObject : public EngineFixture {};

// The levels carry the camera on the control's own object at eye height: the shake stays about that height
// (a second shake that takes over while the first settles keeps it too).
TEST_F(CameraShakeOnItsOwnObject, ShakesAboutTheEyeAndSettlesThere) {
    SceneObject* eye = Make("Eye", Make("Rig"));
    eye->SetLocalPosition(Vec3(0, 1.8f, 0));
    auto* control = eye->AddComponent<CameraControl>();
    control->cam = eye->AddComponent<Camera>();
    control->CameraShake(0.2f);
    for (int i = 0; i < 12; ++i) {
        Step();
        EXPECT_NEAR(eye->LocalPosition().y, 1.8f, 0.1f + 1e-5f);
    }
    ASSERT_TRUE(StepUntil([&] { return !control->cameraShaking; }, 60));
    control->CameraShake(0.1f);  // while the first settles
    ASSERT_TRUE(StepUntil([&] { return !control->Shaking(); }, 120));
    EXPECT_EQ(eye->LocalPosition(), Vec3(0, 1.8f, 0));
}

}  // namespace
}  // namespace zv::test
