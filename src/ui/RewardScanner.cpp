/*
 * Shows off a scanner model by sweeping its body sideways while its screen is ready, and by
 * turning it to the camera. InitReward picks the menu or victory values and places the owner,
 * while Update moves only the body, relative to its own parent. Preview switches the screen and
 * restarts the sweep timer. Update does not call the base version, so the base spin does not run
 * here.
 */
#include "ui/RewardScanner.h"

#include "platform/data/Fields.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "tools/Scanner.h"

#include <cmath>

namespace zv {

void RewardScanner::DescribeFields(FieldTable<RewardScanner>& t) {
    t.Inherit<Reward>()
        .Add("scannerScript", &RewardScanner::scannerScript)
        .Add("startOffsetMenu", &RewardScanner::startOffsetMenu)
        .Add("startOffsetVictory", &RewardScanner::startOffsetVictory)
        .Add("localScaleMenu", &RewardScanner::localScaleMenu)
        .Add("localScaleVictory", &RewardScanner::localScaleVictory)
        .Add("sideMoveLocalDistanceMenu", &RewardScanner::sideMoveLocalDistanceMenu)
        .Add("sideMoveLocalDistanceVictory", &RewardScanner::sideMoveLocalDistanceVictory)
        .Add("demoMoveCurve", &RewardScanner::demoMoveCurve)
        .Add("moveTotalTime", &RewardScanner::moveTotalTime);
}

// The explicit childGO wins over the scanner's own body. The result is null when neither is set,
// which the callers check.
SceneObject* RewardScanner::Body() const {
    if (childGO) return childGO.Get();
    return scannerScript && scannerScript->scannerBody ? scannerScript->scannerBody.Get() : nullptr;
}

void RewardScanner::Start() {
    if (!scannerScript) scannerScript = Owner()->GetComponentInChildren<Scanner>(true);
    if (scannerScript) scannerScript->SetDemoMode(true);
}

void RewardScanner::InitReward(bool victory) {
    Reward::InitReward(victory);
    startOffset = victory ? startOffsetVictory : startOffsetMenu;
    localScale = victory ? localScaleVictory : localScaleMenu;
    sideMoveLocalDistance = victory ? sideMoveLocalDistanceVictory : sideMoveLocalDistanceMenu;
    Owner()->SetLocalPosition(startOffset);
    Owner()->SetLocalScale(localScale);
    FaceCamera();
}

void RewardScanner::Preview(bool preview) {
    moveTimer = 0;
    if (scannerScript) scannerScript->DemoScreen(preview);
}

void RewardScanner::Update() {
    SceneObject* body = Body();
    if (!body) return;
    const Vec3 at = body->LocalPosition();
    if (scannerScript && scannerScript->ReadyForDemo() && moveTotalTime > 0) {
        moveTimer += Time::DeltaTime();
        // The remainder keeps phase from 0 up to 1 however long the preview lasts: with 7 s per
        // sweep, a timer at 10.5 gives 3.5 / 7 = 0.5.
        const float phase = std::fmod(moveTimer, moveTotalTime) / moveTotalTime;
        const float a = math::Clamp01(demoMoveCurve.Evaluate(phase));
        const float d = sideMoveLocalDistance;
        // Maps the curve's 0..1 to -d..d: with d = 1.8, a = 0 gives -1.8, 0.5 gives 0 and 1 gives
        // 1.8.
        body->SetLocalPosition(Vec3(2 * d * a - d, at.y, at.z));
    } else {
        // Drifts back to the parent's origin at 2 units a second, so from 1.8 out it takes 0.9 s.
        body->SetLocalPosition(math::MoveTowards(at, Vec3(0), kReturnSpeed * Time::DeltaTime()));
    }
    FaceCamera();
}

void RewardScanner::FaceCamera() {
    SceneObject* body = Body();
    if (!body || !viewCamera) return;
    const Vec3 look = viewCamera->Owner()->Position() - body->Position();
    // A camera almost at the body's position gives no usable direction, so the last rotation
    // stays.
    if (glm::dot(look, look) > math::kArrivalSqr) body->SetRotation(math::LookRotation(look));
}

}  // namespace zv
