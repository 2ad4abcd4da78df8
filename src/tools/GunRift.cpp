/*
 * Plays the storm-and-boomerang shot of this gun on characters, on objects and into empty space. A
 * shot at a character starts the beam and then hands over to ZapSequence, with the effects
 * supplied by the OnZapBegin and OnJolt overrides: a cloud, an impact, then a swinging boomerang.
 * A shot at an object has no such hooks, so Shoot spells out the same three steps with its own
 * waits. Both paths share Swing, which runs beside the zap for a character but is awaited for an
 * object.
 */
#include "tools/GunRift.h"

#include "audio/AudioManager.h"
#include "characters/ShootableObject.h"
#include "platform/data/Fields.h"
#include "platform/data/SceneLoader.h"
#include "platform/engine/Time.h"

namespace zv {

void GunRift::DescribeFields(FieldTable<GunRift>& t) {
    t.Inherit<GunPirate>()
        .Add("fireImpactParticleTemplate", &GunRift::fireImpactParticleTemplate)
        .Add("cloudTemplate", &GunRift::cloudTemplate)
        .Add("cloudOffset", &GunRift::cloudOffset)
        .Add("lightningCloudSFX", &GunRift::lightningCloudSFX)
        .Add("boomerangTemplate", &GunRift::boomerangTemplate)
        .Add("reboundTime", &GunRift::reboundTime)
        .Add("reboundYMagnitude", &GunRift::reboundYMagnitude)
        .Add("reboundYCurve", &GunRift::reboundYCurve)
        .Add("reboundXMagnitude", &GunRift::reboundXMagnitude)
        .Add("reboundXCurve", &GunRift::reboundXCurve)
        .Add("grenadeImpactTemplate", &GunRift::grenadeImpactTemplate)
        .Add("grenadeImpactSFX", &GunRift::grenadeImpactSFX);
}

void GunRift::Start() { impactParticleRot = math::Euler(-90, 0, 0); }

void GunRift::StartShooting(Character* targetPerson) {
    GunPirate::StartShooting(targetPerson);
    if (targetPerson && targetPerson->ParasiteTakesShot()) targetPerson->TriggerInvulnerability(kParasiteInvulnerable);
}

// The pointer is wrapped in a Ref at once because the sequence outlives this call; a null target
// ends it before any sound or beam.
Sequence GunRift::ShootCharacter(Character* targetPerson, Character::Status) {
    Ref<Character> target(targetPerson);
    if (!target) co_return;
    KeepTracking(kTrackTime);
    PlayFiringSound();
    FireBeamAtCharacter(*target, BeamMuzzle());
    co_await ZapSequence(target.Get());
}

// A quickDeath target gets no impact effect but still gets the burning pose. A parasite pose
// leaves early, so the animation and face stay as they are.
void GunRift::OnZapBegin(Character& target, ZapPose& pose) {
    if (!target.quickDeath) SpawnEffect(fireImpactParticleTemplate, target.Owner()->Position(), impactParticleRot);
    if (pose.parasite) return;
    target.SetAnim(Character::Anim::OnFire);
    target.ChangeExpression(Character::FacialExpressions::Zapped);
}

// Jolts 1, 2 and 3 each add one stage, and other numbers add none. AimPoint is read before the
// switch, so it runs on each jolt, even where the point goes unused.
void GunRift::OnJolt(Character& target, ZapPose& pose, int jolt, bool showInside) {
    const Vec3 point = AimPoint();
    SceneObject* o = target.Owner();
    switch (jolt) {
        case 1:
            SpawnEffect(cloudTemplate, o->Position() + cloudOffset, math::Identity());
            AudioManager::PlaySingleSound(lightningCloudSFX, 0);
            break;
        case 2:
            SpawnEffect(grenadeImpactTemplate, point, math::Identity(), kImpactLife);
            AudioManager::PlaySingleSound(grenadeImpactSFX, 0);
            break;
        case 3:
            // Started, not awaited: OnJolt is a plain function and the zap goes on while the
            // boomerang flies. Centre and axes go by value, so the path stays fixed if the target
            // moves.
            StartSequence(Swing(point, o->Forward(), o->Right(), o->Up()));
            break;
        default:
            break;
    }
    // The base jolt is added for a parasite only; other targets get just the effects above.
    if (pose.parasite) Gun::OnJolt(target, pose, jolt, showInside);
}

Sequence GunRift::Swing(Vec3 centre, Vec3 forward, Vec3 right, Vec3 up) {
    SceneObject* boomer = SpawnEffect(boomerangTemplate, centre, math::Identity(), kSwingTime);
    Ref<SceneObject> ref(boomer);
    float elapsed = 0;
    while (ref && elapsed < kSwingTime) {
        // Curve time runs backwards, from kSwingTime / reboundTime down towards 0. If the two
        // times are equal, it is 1 at the start and 0.5 halfway. A reboundTime of 0 gives 0
        // instead of a division by zero.
        const float t = reboundTime > 0 ? (kSwingTime - elapsed) / reboundTime : 0;
        ref->SetPosition(centre - (forward + right) * reboundXMagnitude * reboundXCurve.Evaluate(t) +
                         up * reboundYMagnitude * reboundYCurve.Evaluate(t));
        co_await Wait::NextFrame();
        elapsed += Time::DeltaTime();
    }
    // Reached when the time is up and also when the boomerang is gone early or was never spawned,
    // so the knock is played in each case.
    PlayKnock(false, 0.1f);
}

// The object is told of the shot before the beam and effects. The cloud comes after one kJoltTime,
// the impact after two and the boomerang after three.
Sequence GunRift::Shoot(ShootableObject* targetObject) {
    Ref<ShootableObject> target(targetObject);
    if (!target) co_return;
    target->ShootObject();
    KeepTracking(0.5f);
    PlayFiringSound();
    FireBeamAt(target->Owner(), target->shootOffset, BeamMuzzle());
    // The waits are bound to the target because the lines after them use it with no null test.
    co_await Wait::Seconds(kJoltTime).BoundTo(target);
    SpawnEffect(cloudTemplate, target->Owner()->Position() + cloudOffset, math::Identity());
    AudioManager::PlaySingleSound(lightningCloudSFX, 0);
    co_await Wait::Seconds(kJoltTime).BoundTo(target);
    SpawnEffect(grenadeImpactTemplate, target->AimPoint(), math::Identity(), kImpactLife);
    co_await Wait::Seconds(kJoltTime).BoundTo(target);
    SceneObject* o = target->Owner();
    // Awaited, so that Finish starts only after the swing and its knock.
    co_await Swing(target->AimPoint(), o->Forward(), o->Right(), o->Up());
    StartSequence(Finish(target.Get()));
}

// The given position is unused: a miss fires along the gun's own forward axis for kMissBeamLength,
// after one kJoltTime of delay.
Sequence GunRift::Shoot(Vec3) {
    KeepTracking(0.5f);
    co_await Wait::Seconds(kJoltTime);
    PlayFiringSound();
    FireBeamAt(Owner()->Position() + Owner()->Forward() * kMissBeamLength, BeamMuzzle());
}

}  // namespace zv
