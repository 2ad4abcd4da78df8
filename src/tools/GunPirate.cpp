/*
 * Keeps a beam gun turned towards its target for a while and shows a kraken there as the zap
 * begins. Each StartShooting sets a tracking deadline before calling GunLazer, and TrackTarget
 * runs until that deadline has passed and the beam has stopped.
 */
#include "tools/GunPirate.h"

#include "characters/ShootableObject.h"
#include "platform/data/Fields.h"
#include "platform/data/SceneLoader.h"
#include "platform/engine/Time.h"

namespace zv {

void GunPirate::DescribeFields(FieldTable<GunPirate>& t) {
    t.Inherit<GunLazer>().Add("barrelOffset3d", &GunPirate::barrelOffset3d).Add("krakenGO", &GunPirate::krakenGO);
}

// Replaces the old deadline and does not add to it: 1 second asked for at time 10 gives 11.
void GunPirate::KeepTracking(float seconds) { trackTargetTime = Time::GameTime() + seconds; }

void GunPirate::StartShooting(Character* targetPerson) {
    // Set first, because a tracking loop that starts with an old deadline and no beam firing would
    // end at once.
    KeepTracking(kTrackTime);
    GunLazer::StartShooting(targetPerson);
}

void GunPirate::StartShooting(ShootableObject* targetObject) {
    KeepTracking(kTrackTime);
    GunLazer::StartShooting(targetObject);
}

void GunPirate::StartShooting(Vec3 position) {
    KeepTracking(kTrackTime);
    GunLazer::StartShooting(position);
}

void GunPirate::OnZapBegin(Character& target, ZapPose& pose) {
    if (!target.quickDeath) SpawnEffect(krakenGO, target.Owner()->Position(), math::Identity());
    if (!pose.parasite) target.ChangeExpression(Character::FacialExpressions::Zapped);
}

void GunPirate::OnJolt(Character& target, ZapPose& pose, int jolt, bool showInside) {
    if (pose.parasite) {
        GunLazer::OnJolt(target, pose, jolt, showInside);
        return;
    }
    target.SetAnim(showInside ? Character::Anim::Boomerang_Bang_Mirror : Character::Anim::Boomerang_Bang);
}

Sequence GunPirate::TrackTarget() {
    trackingTarget = true;
    while (BeamFiring() || Time::GameTime() < trackTargetTime) {
        const Vec3 aim = AimPoint() + barrelOffset3d;
        // With the aim practically at the gun there is no direction to look in, so the gun keeps
        // its rotation.
        if (math::SqrDistance(Owner()->Position(), aim) > math::kArrivalSqr) Owner()->LookAt(aim);
        co_await Wait::NextFrame();
    }
    trackingTarget = false;
}

}  // namespace zv
