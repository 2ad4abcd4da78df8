/*
 * Plays the firing demonstration of a gun model on the reward display. Preview(true) starts one
 * sequence that turns the gun to its firing pose, shoots at the dummy at intervals and then turns
 * it back. Preview(false) only clears firePowerDemo, and the running sequence reacts by going on
 * to its return part. The rotating flag is off while the sequence runs and on again when it
 * finishes.
 */
#include "ui/RewardGun.h"

#include "characters/Character.h"
#include "platform/data/Fields.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "session/Constants.h"
#include "tools/Gun.h"

namespace zv {

void RewardGun::DescribeFields(FieldTable<RewardGun>& t) {
    t.Inherit<Reward>()
        .Add("firePowerDemoPos", &RewardGun::firePowerDemoPos)
        .Add("firePowerDemoRot", &RewardGun::firePowerDemoRot)
        .Add("victoryDemoPos", &RewardGun::victoryDemoPos)
        .Add("victoryDemoRot", &RewardGun::victoryDemoRot)
        .Add("victoryRotationPosition", &RewardGun::victoryRotationPosition)
        .Add("waitBetweenShooting", &RewardGun::waitBetweenShooting)
        .Add("gunScript", &RewardGun::gunScript);
}

void RewardGun::Start() { FindGun(); }

void RewardGun::FindGun() {
    // The search runs only while no gun is held, so Start and Preview can both call this, in
    // either order.
    if (!gunScript) gunScript = Owner()->GetComponentInChildren<Gun>(true);
    // A showcase gun aims past the level's player at the overlay camera's dummy.
    if (gunScript) gunScript->demoMode = true;
}

void RewardGun::SetDummyRest(const Vec3& position, const Quat& rotation, const Vec3& scale) {
    dummyRestSet = true;
    dummyRestPosition = position;
    dummyRestRotation = rotation;
    dummyRestScale = scale;
}

void RewardGun::ResetDummy() {
    Character* dummy = targetDummy.Get();
    if (!dummy) return;
    dummy->SetAnim(Character::Anim::DanceClap, false);
    dummy->ChangeExpression(Character::FacialExpressions::Smug);
    dummy->SetCurrentStatus(Character::Status::Default);
    dummy->SetMeshLayer(true, Constants::layerHide);
    dummy->SetMeshLayer(false, Constants::layerShow);
    // Without a rest pose from SetDummyRest the dummy keeps its present place; the default origin
    // and unit scale are not applied to it.
    if (!dummyRestSet) return;
    SceneObject* o = dummy->Owner();
    o->SetLocalPosition(dummyRestPosition);
    o->SetLocalRotation(dummyRestRotation);
    o->SetLocalScale(dummyRestScale);
}

void RewardGun::Preview(bool preview) {
    ResetDummy();
    if (!preview) {
        // The sequence is not stopped here. It sees the cleared flag at its next check and still
        // has to bring the gun back.
        firePowerDemo = false;
        return;
    }
    // A preview may come before the model's first frame.
    FindGun();
    // One sequence at a time: two would write the same position and rotation each frame.
    if (!gunScript || demo.IsRunning()) return;
    demo = StartSequence(FirePowerDemo());
}

Sequence RewardGun::FirePowerDemo() {
    // The spin has to stop first, or it would turn the model while the blend below sets its
    // rotation.
    rotating = false;
    firePowerDemo = true;
    SceneObject* self = Owner();
    const Vec3 startPos = self->LocalPosition();
    const Quat startRot = self->LocalRotation();
    // The rotations pair crosswise with the positions: that is the stands' tuned look.
    const Vec3 demoPos = victoryDisplay ? victoryDemoPos : firePowerDemoPos;
    const Quat demoRot = math::Euler(victoryDisplay ? firePowerDemoRot : victoryDemoRot);

    for (float elapsed = 0;; elapsed += Time::DeltaTime()) {
        const float t = math::Clamp01(elapsed / kTurnTime);
        self->SetLocalPosition(math::Lerp(startPos, demoPos, t));
        self->SetLocalRotation(math::Slerp(startRot, demoRot, t));
        // A preview that ends mid-turn leaves here too. At 0.4 s of the 1 s turn the gun is 40% of
        // the way, no shot is fired, and the return starts from that pose.
        if (t >= 1 || !firePowerDemo) break;
        co_await Wait::NextFrame();
    }

    while (firePowerDemo) {
        Character* dummy = targetDummy.Get();
        // A dummy that could be hurt would count as a zapped citizen or alien of the level.
        if (dummy && !dummy->alwaysInvulnerable) {
            if (!unsafeDummyReported)
                Log::Error("Demo target dummy {0} is not always invulnerable; not fired at", dummy->Owner()->Path());
            unsafeDummyReported = true;
        } else if (dummy && gunScript) {
            gunScript->StartShooting(dummy);
        }
        // The shot comes first and the wait after it, so shots fall at about 0, 3 and 6 s.
        // Checking the flag each frame lets the end of a preview cut the wait short.
        for (float waited = 0; waited < kShotInterval && firePowerDemo; waited += Time::DeltaTime())
            co_await Wait::NextFrame();
    }

    const Vec3 fromPos = self->LocalPosition();
    const Quat fromRot = self->LocalRotation();
    SceneObject* child = childGO.Get();
    const Quat childFrom = child ? child->LocalRotation() : math::Identity();
    const Quat childTo = math::Euler(childRotationForRotating);
    const Vec3 scaleFrom = self->LocalScale();
    for (float elapsed = 0;; elapsed += Time::DeltaTime()) {
        const float t = math::Clamp01(elapsed / kTurnTime);
        // The victory stand returns to a fixed spin pose with its own child rotation and scale;
        // the menu stand returns to the pose the gun had when the demo began.
        if (victoryDisplay) {
            self->SetLocalPosition(math::Lerp(fromPos, victoryRotationPosition, t));
            self->SetLocalRotation(math::Slerp(fromRot, math::Identity(), t));
            if (child) child->SetLocalRotation(math::Slerp(childFrom, childTo, t));
            self->SetLocalScale(math::Lerp(scaleFrom, scaleForRotating, t));
        } else {
            self->SetLocalPosition(math::Lerp(fromPos, startPos, t));
            self->SetLocalRotation(math::Slerp(fromRot, startRot, t));
        }
        if (t >= 1) break;
        co_await Wait::NextFrame();
    }
    // The loop ended with t at 1; setting the end values directly removes any rounding left by the
    // blends.
    if (victoryDisplay) {
        self->SetLocalPosition(victoryRotationPosition);
        self->SetLocalRotation(math::Identity());
        if (child) child->SetLocalRotation(childTo);
        self->SetLocalScale(scaleForRotating);
    } else {
        self->SetLocalPosition(startPos);
    }
    firePowerDemo = false;
    rotating = true;
}

}  // namespace zv
