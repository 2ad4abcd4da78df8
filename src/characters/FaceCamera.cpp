#include "characters/FaceCamera.h"

#include "player/CameraControl.h"
#include "session/GameSession.h"

namespace zv {

void FaceCamera::Update() {
    const CameraControl* camera = GameSession::Current().ActiveCamera();
    if (!camera) return;
    const SceneObject* eye = camera->cam ? camera->cam->Owner() : camera->Owner();
    SceneObject* self = Owner();
    Vec3 flat = eye->Position() - self->Position();
    flat.y = 0;
    // Straight above or below: no horizontal direction to face, so keep the last one.
    if (glm::dot(flat, flat) < math::kArrivalSqr) return;
    self->SetRotation(math::LookRotation(flat, Axis::Up));
}

}  // namespace zv
