/*
 * Puts a wind-up before the beam of the gun it builds on and sets the target on fire. The shooting
 * sequences first await WindUp, which starts the fireball animation, and then hand over to
 * GunLazer, or fire the beam themselves when there is no target. The zap hooks replace those of
 * GunPirate, so no kraken is spawned here.
 */
#include "tools/GunDragon.h"

#include "characters/ShootableObject.h"
#include "platform/data/Fields.h"
#include "platform/data/SceneLoader.h"

namespace zv {

void GunDragon::DescribeFields(FieldTable<GunDragon>& t) {
    t.Inherit<GunPirate>()
        .Add("anim", &GunDragon::anim)
        .Add("fireImpactParticleTemplate", &GunDragon::fireImpactParticleTemplate);
}

void GunDragon::Start() {
    impactParticleRot = math::Euler(-90, 0, 0);
    if (demoMode && anim) anim->SetBool(animSleepBool, false);
}

void GunDragon::Wield(bool wield) {
    GunPirate::Wield(wield);
    if (anim) anim->SetBool(animSleepBool, !wield);
}

void GunDragon::StartShooting(Character* targetPerson) {
    GunPirate::StartShooting(targetPerson);
    if (targetPerson && targetPerson->ParasiteTakesShot()) targetPerson->TriggerInvulnerability(kParasiteInvulnerable);
}

Sequence GunDragon::WindUp() {
    // The beam is not firing yet during the wind-up, so only this deadline keeps
    // GunPirate::TrackTarget turning the gun.
    KeepTracking(kTrackTime);
    if (anim) anim->SetTrigger(animFireballSlowTrigger);
    co_await Wait::Seconds(kWindUp);
}

Sequence GunDragon::ShootCharacter(Character* targetPerson, Character::Status statusAtStart) {
    Ref<Character> target(targetPerson);
    co_await WindUp();
    // The target may vanish during the wind-up.
    if (!target) co_return;
    co_await GunLazer::ShootCharacter(target.Get(), statusAtStart);
}

Sequence GunDragon::Shoot(ShootableObject* targetObject) {
    Ref<ShootableObject> target(targetObject);
    co_await WindUp();
    if (!target) co_return;
    co_await GunLazer::Shoot(target.Get());
}

Sequence GunDragon::Shoot(Vec3) {
    co_await WindUp();
    PlayFiringSound();
    SceneObject* self = Owner();
    // The position passed in is ignored: the beam runs straight ahead of the gun.
    FireBeamAt(self->Position() + barrelOffset3d + self->Forward() * kMissBeamLength, BeamMuzzle());
}

void GunDragon::OnZapBegin(Character& target, ZapPose& pose) {
    if (!target.quickDeath) SpawnEffect(fireImpactParticleTemplate, target.Owner()->Position(), impactParticleRot);
    if (pose.parasite) return;
    target.SetAnim(Character::Anim::OnFire);
    target.ChangeExpression(Character::FacialExpressions::Zapped);
}

void GunDragon::OnJolt(Character& target, ZapPose& pose, int jolt, bool showInside) {
    // Only a parasite gets the jolt; anyone else keeps the OnFire animation from OnZapBegin.
    if (pose.parasite) Gun::OnJolt(target, pose, jolt, showInside);
}

}  // namespace zv
