/*
 * Fires the revolver and animates its moving parts. Shots go through FireGun, which plays the
 * sound and flash, throws the hammer forward and sets reload; Update then turns the cylinder and
 * draws the hammer back over the next frames. For a character the shots come from the zap hooks,
 * for an object from a loop in Shoot.
 */
#include "tools/GunWildWest.h"

#include "characters/ShootableObject.h"
#include "platform/data/Fields.h"
#include "platform/data/SceneLoader.h"
#include "platform/engine/Time.h"
#include "platform/render/ParticleSystem.h"

namespace zv {

void GunWildWest::DescribeFields(FieldTable<GunWildWest>& t) {
    t.Inherit<Gun>()
        .Add("barrelOffset3d", &GunWildWest::barrelOffset3d)
        .Add("cylinderGO", &GunWildWest::cylinderGO)
        .Add("cylinderRotation", &GunWildWest::cylinderRotation)
        .Add("spinSpeed", &GunWildWest::spinSpeed)
        .Add("hammerGO", &GunWildWest::hammerGO)
        .Add("hammerForwardEuler", &GunWildWest::hammerForwardEuler)
        .Add("hammerBackEuler", &GunWildWest::hammerBackEuler)
        .Add("hammerBackSpeed", &GunWildWest::hammerBackSpeed)
        .Add("barrelParticle", &GunWildWest::barrelParticle)
        .Add("impactParticlesTemplate", &GunWildWest::impactParticlesTemplate);
}

void GunWildWest::Start() { cylinderTarget = math::Identity(); }

void GunWildWest::Update() {
    const float dt = Time::DeltaTime();
    TurnCylinder(cylinderGO.Get(), cylinderTarget, reload, cylinderRotation, spinSpeed);
    // Moves by at most hammerBackSpeed * dt degrees a frame. With the defaults the hammer has 32
    // degrees to travel at 128 a second, so it is cocked again after 0.25 seconds.
    if (SceneObject* hammer = hammerGO.Get())
        hammer->SetLocalRotation(
            math::RotateTowards(hammer->LocalRotation(), math::Euler(hammerBackEuler), hammerBackSpeed * dt));
}

void GunWildWest::FireGun() {
    PlayFiringSound();
    if (barrelParticle) barrelParticle->Play();
    if (hammerGO) hammerGO->SetLocalEulerAngles(hammerForwardEuler);
    reload = true;
    ++shotsFired;
}

Sequence GunWildWest::ShootCharacter(Character* targetPerson, Character::Status) { co_await ZapSequence(targetPerson); }

// The hit offset is turned by pose.endRotation, not by the target's present rotation, so the
// particles sit where the body will be in its zapped pose.
void GunWildWest::OnZapBegin(Character& target, ZapPose& pose) {
    const Vec3 at =
        target.Owner()->Position() + pose.endRotation * (target.characterZappedLocalPosition + target.shootOffset);
    SpawnEffect(impactParticlesTemplate, at, pose.endRotation, kImpactLife);
    Gun::OnZapBegin(target, pose);
}

// Even jolts turn the body by +70 degrees and odd ones by -70, so it swings from side to side. The
// base OnJolt is not called.
void GunWildWest::OnJolt(Character&, ZapPose& pose, int jolt, bool) {
    AimPoint();
    LookAtAim();
    FireGun();
    TurnAboutUp(pose, jolt % 2 == 0 ? kJoltTurn : -kJoltTurn);
}

void GunWildWest::OnZapEnd(Character&, ZapPose&) { FireGun(); }

Sequence GunWildWest::Finish(Character* targetPerson) {
    co_await FinishCharacter(targetPerson, Character::Anim::Knock_Back, true, false);
}

Sequence GunWildWest::Shoot(ShootableObject* targetObject) {
    Ref<ShootableObject> target(targetObject);
    if (!target) co_return;
    SpawnEffect(impactParticlesTemplate, target->AimPoint(), target->Owner()->Rotation(), kImpactLife);
    target->ShootObject();
    // One shot per jolt, but the impact effect above is spawned once for the whole volley. The
    // loop does not touch the target, so its waits are not bound to it.
    for (int i = 0; i < kJolts; ++i) {
        AimPoint();
        LookAtAim();
        FireGun();
        co_await Wait::Seconds(kJoltTime);
    }
    StartSequence(Finish(target.Get()));
}

// Declaring Finish for characters hides the base overloads in this class; this forwarder lets
// Shoot call Finish with an object.
Sequence GunWildWest::Finish(ShootableObject* targetObject) { co_await Gun::Finish(targetObject); }

// A miss is a single shot with no wait, and the position is unused. The co_return is what makes
// the body a coroutine.
Sequence GunWildWest::Shoot(Vec3) {
    LookAtAim();
    FireGun();
    co_return;
}

Sequence GunWildWest::TrackTarget() { co_return; }

}  // namespace zv
