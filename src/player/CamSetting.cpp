/*
 * Sets the camera's field of view once from the screen's height over its width, and removes itself
 * if its object has no camera.
 */
#include "player/CamSetting.h"

#include "platform/data/Fields.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"

namespace zv {

float CamSetting::FieldOfViewFor(int screenWidth, int screenHeight) {
    if (screenWidth <= 0 || screenHeight <= 0) return kMinFov;
    float aspect = static_cast<float>(screenHeight) / static_cast<float>(screenWidth);
    // A 1080 by 1920 screen gives 1.78 * 45 = 80; 1920 by 1080 gives about 25, raised to 50.
    return math::Clamp(aspect * kFovPerAspect, kMinFov, kMaxFov);
}

void CamSetting::Start() {
    Camera* camera = GetComponent<Camera>();
    if (!camera) {
        Destroy(this);
        return;
    }
    camera->fieldOfView = FieldOfViewFor(Input::ScreenWidth(), Input::ScreenHeight());
}

}  // namespace zv
