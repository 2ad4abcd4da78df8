/*
 * Runs a cross-hair through one sequence: grow, spin until stopped, shrink and switch off. Trigger
 * starts it and ResetTrigger only raises a flag that the sequence reads each frame, so the
 * cross-hair is still animated after the stop. Neither flag is cleared again, which is why it runs
 * once.
 */
#include "collectables/CrossHairHint.h"

#include "platform/data/Fields.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "player/CameraControl.h"
#include "session/GameSession.h"

namespace zv {

void CrossHairHint::DescribeFields(FieldTable<CrossHairHint>& t) {
    t.Add("crossHairGO", &CrossHairHint::crossHairGO)
        .Add("rotationVector", &CrossHairHint::rotationVector)
        .Add("scaleInTimer", &CrossHairHint::scaleInTimer)
        .Add("scaleOutTimer", &CrossHairHint::scaleOutTimer)
        .Add("hintParticles", &CrossHairHint::hintParticles)
        .Add("facePlayerAtAllTimes", &CrossHairHint::facePlayerAtAllTimes);
}

void CrossHairHint::Start() {
    // Triggered before it first ran: its sequence has shown it already.
    if (!triggered && crossHairGO) crossHairGO->SetActive(false);
}

void CrossHairHint::Update() {
    if (!facePlayerAtAllTimes) return;
    CameraControl* active = GameSession::Current().ActiveCamera();
    // The camera's own object is preferred; the control's object stands in when it has no camera
    // set.
    SceneObject* cam = active ? (active->cam ? active->cam->Owner() : active->Owner()) : nullptr;
    if (!cam) return;
    Vec3 along = Owner()->Position() - cam->Position();
    // Height is dropped so that the hint turns about the vertical only and stays upright.
    along.y = 0;
    // With the camera straight above or below, nothing is left to normalize, and the last rotation
    // is kept.
    if (glm::length(along) > 1e-6f) Owner()->SetRotation(math::LookRotation(glm::normalize(along), Axis::Up));
}

void CrossHairHint::Trigger() {
    if (triggered) return;
    triggered = true;
    StartSequence(Run());
}

// Works before Trigger too: a run started afterwards skips both waiting loops and hides the
// cross-hair straight away.
void CrossHairHint::ResetTrigger() { stopped = true; }

void CrossHairHint::Spin() {
    if (crossHairGO) crossHairGO->Rotate(rotationVector * Time::DeltaTime());
}

Sequence CrossHairHint::Run() {
    SceneObject* hair = crossHairGO.Get();
    if (hair) {
        // Scaled to nothing before it is switched on, so it does not show at full size for a
        // frame.
        hair->SetLocalScale(Vec3(0));
        hair->SetActive(true);
    }
    if (hintParticles) hintParticles->Play();
    float t = 0;
    while (t < scaleInTimer && !stopped) {
        t += Time::DeltaTime();
        Spin();
        if (crossHairGO) crossHairGO->SetLocalScale(Vec3(scaleInTimer > 0 ? math::Clamp01(t / scaleInTimer) : 1.0f));
        co_await Wait::NextFrame();
    }
    while (!stopped) {
        Spin();
        co_await Wait::NextFrame();
    }
    // Counts down the same t that the growth counted up, so a stop during the growth leaves less
    // time to run back.
    while (t > 0) {
        t -= Time::DeltaTime();
        Spin();
        if (crossHairGO) crossHairGO->SetLocalScale(Vec3(scaleOutTimer > 0 ? math::Clamp01(t / scaleOutTimer) : 0.0f));
        co_await Wait::NextFrame();
    }
    if (hintParticles) hintParticles->Stop();
    if (crossHairGO) {
        crossHairGO->SetLocalScale(Vec3(0));
        crossHairGO->SetActive(false);
    }
}

}  // namespace zv
