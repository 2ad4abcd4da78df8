/*
 * Decides each frame which edge arrow, if any, points to an alien. Update walks the current
 * section's characters, asks SideOf where each live alien lies, and stops at the first one on the
 * screen. With none in sight it adds up the unseen time, and Show turns the result into active
 * arrow objects.
 */
#include "ui/AlienHint.h"

#include "characters/Character.h"
#include "platform/data/Fields.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "player/CameraControl.h"
#include "session/GameSession.h"
#include "session/Section.h"

#include <cmath>

namespace zv {

using GameMode = GameSession::GameMode;
using Status = Character::Status;

void AlienHint::DescribeFields(FieldTable<AlienHint>& t) {
    t.Add("leftArrow", &AlienHint::leftArrow)
        .Add("rightArrow", &AlienHint::rightArrow)
        .Add("delaySeconds", &AlienHint::delaySeconds);
}

int AlienHint::SideOf(const Camera& camera, const Vec3& world) {
    const Vec3 s = camera.WorldToScreenPoint(world);
    const Vec4 r = camera.PixelRect();
    // PixelRect holds x, y, width and height, so the far edges are x + z and y + w. The depth test
    // comes first because a point behind the camera can still project inside the rectangle.
    if (s.z > 0 && s.x >= r.x && s.x <= r.x + r.z && s.y >= r.y && s.y <= r.y + r.w) return 0;
    const SceneObject* eye = camera.Owner();
    const Vec3 local = glm::inverse(eye->Rotation()) * (world - eye->Position());
    // A point straight above or below the view has local x 0 and counts as right, so an off-screen
    // point still gets a side.
    return local.x < 0 ? -1 : 1;
}

void AlienHint::Update() {
    GameSession& session = GameSession::Current();
    const CameraControl* control = session.ActiveCamera();
    const Camera* camera = control && control->cam ? control->cam.Get() : nullptr;
    const bool playing = session.level && (session.mode == GameMode::Scanning || session.mode == GameMode::Shooting);
    if (!playing || !camera) {
        unseen = 0;
        Show(0);
        return;
    }
    bool any = false, seen = false;
    int side = 0;
    float nearest = 1e9f;
    for (const auto& entry : session.CurrentSection().characterList) {
        const Character* c = entry.character.Get();
        if (!c || !c->IsAlien() || c->GetCurrentStatus() == Status::BeingShot || c->GetCurrentStatus() == Status::Dead)
            continue;
        any = true;
        // Aims one unit above the character's origin rather than at the origin itself.
        const Vec3 at = c->Owner()->Position() + Vec3(0, 1, 0);
        const int s = SideOf(*camera, at);
        if (s == 0) {
            seen = true;
            break;
        }
        // The nearest way round: the smallest turn toward it.
        const SceneObject* eye = camera->Owner();
        const Vec3 local = glm::inverse(eye->Rotation()) * (at - eye->Position());
        // The angle grows from 0 straight ahead to pi straight behind. An alien at local (-1, 0,
        // 1) needs 0.79 radians and beats one at (2, 0, -1), which needs 2.03, so the left arrow
        // wins.
        const float turn = std::fabs(std::atan2(local.x, local.z));
        if (turn < nearest) {
            nearest = turn;
            side = s;
        }
    }
    if (!any || seen) {
        unseen = 0;
        Show(0);
        return;
    }
    // The wait runs on across frames while the side is chosen afresh, so an arrow already showing
    // can switch sides without a new delay.
    unseen += Time::DeltaTime();
    Show(unseen >= delaySeconds ? side : 0);
}

void AlienHint::Show(int side) {
    shown = side;
    // SetActive is called just when the state differs, since Show runs every frame.
    if (SceneObject* l = leftArrow.Get(); l && l->ActiveSelf() != (side < 0)) l->SetActive(side < 0);
    if (SceneObject* r = rightArrow.Get(); r && r->ActiveSelf() != (side > 0)) r->SetActive(side > 0);
}

}  // namespace zv
