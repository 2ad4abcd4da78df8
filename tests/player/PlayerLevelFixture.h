#pragma once

#include "platform/physics/PhysicsFixture.h"

#include "core/GameControl.h"
#include "core/LevelControl.h"
#include "platform/render/Camera.h"
#include "platform/services/HeadlessHapticsService.h"
#include "platform/services/Services.h"
#include "player/CameraControl.h"
#include "player/PlayerCharacter.h"
#include "player/PlayerInput.h"

#include <algorithm>

namespace zv::test {

// A running level as the player's code sees it: a game controller with the touch input, a level with
// one section, and the rig with its camera at the origin looking along +z.
class PlayerLevelFixture : public PhysicsFixture {
protected:
    PlayerLevelFixture() {
        haptics = &Services::Install<HeadlessHapticsService>();
        haptics->SetEnabled(true);

        SceneObject* main = Make("GameControl");
        game = main->AddComponent<GameControl>();
        input = main->AddComponent<PlayerInput>();

        rigObject = Make("Rig");
        rig = rigObject->AddComponent<PlayerCharacter>();
        camObject = Make("Camera", rigObject);
        camera = camObject->AddComponent<Camera>();
        camera->mainCamera = true;
        camControl = rigObject->AddComponent<CameraControl>();
        camControl->cam = camera;

        level = Make("Level")->AddComponent<LevelControl>();
        level->levelPlayer = rig;
        level->levelCamera = camControl;
        level->sections[0].noRotationLimit = true;
        Step();

        // The level is made current by hand, so the test does not depend on the load sequence.
        GameSession::Current().level = level;
        game->savedActiveCamera = camControl;
        GameControl::SetMode(GameControl::GameMode::Shooting);
    }

    void TearDown() override {
        PhysicsFixture::TearDown();
        Services::Reset();
    }

    int HapticCount(HapticsService::Effect effect) const {
        return static_cast<int>(std::count(haptics->Sent().begin(), haptics->Sent().end(), effect));
    }
    float Yaw() const { return rigObject->EulerAngles().y; }
    void SetYaw(float yaw) { rigObject->SetEulerAngles(Vec3(0, yaw, 0)); }
    void Limit(float left, float right) {
        level->sections[0].noRotationLimit = false;
        level->sections[0].leftYRotationRange = left;
        level->sections[0].rightYRotationRange = right;
    }

    HeadlessHapticsService* haptics = nullptr;
    GameControl* game = nullptr;
    PlayerInput* input = nullptr;
    SceneObject* rigObject = nullptr;
    PlayerCharacter* rig = nullptr;
    SceneObject* camObject = nullptr;
    Camera* camera = nullptr;
    CameraControl* camControl = nullptr;
    LevelControl* level = nullptr;
};

}  // namespace zv::test
