/*
 * Shoots a grenade that flies in a straight line to a point and explodes there. The shooting
 * sequences choose the point and await FlyGrenade, which handles the launch, flight and explosion;
 * for a character or object, Finish then follows as a sequence of its own. FireGun also raises
 * reload, which Update hands to TurnCylinder each frame along with the cylinder's target rotation.
 */
#include "tools/GunModern.h"

#include "audio/AudioManager.h"
#include "characters/ShootableObject.h"
#include "platform/data/Fields.h"
#include "platform/data/SceneLoader.h"
#include "platform/engine/Time.h"
#include "platform/render/ParticleSystem.h"

namespace zv {

void GunModern::DescribeFields(FieldTable<GunModern>& t) {
    t.Inherit<Gun>()
        .Add("grenadeTemplate", &GunModern::grenadeTemplate)
        .Add("grenadeImpactTemplate", &GunModern::grenadeImpactTemplate)
        .Add("cylinderGO", &GunModern::cylinderGO)
        .Add("cylinderRotation", &GunModern::cylinderRotation)
        .Add("spinSpeed", &GunModern::spinSpeed)
        .Add("muzzleFlash", &GunModern::muzzleFlash)
        .Add("muzzle3dPosition", &GunModern::muzzle3dPosition)
        .Add("approachTime", &GunModern::approachTime)
        .Add("minSpeed", &GunModern::minSpeed)
        .Add("explosionSound", &GunModern::explosionSound);
}

void GunModern::Start() { cylinderTarget = math::Identity(); }

void GunModern::Update() { TurnCylinder(cylinderGO.Get(), cylinderTarget, reload, cylinderRotation, spinSpeed); }

void GunModern::FireGun() {
    PlayFiringSound();
    if (muzzleFlash) muzzleFlash->Play();
    reload = true;
}

float GunModern::FlightSpeed(float distance, float minimum, float approach) {
    // With the default fields, a distance of 2 gives max(4, 2 / 0.25) = 8, and 0.5 gives the
    // minimum, 4. An approach time of zero also gives the minimum, which avoids dividing by it.
    return std::max(minimum, approach > 0 ? distance / approach : minimum);
}

Sequence GunModern::FlyGrenade(Vec3 point) {
    SceneObject* self = Owner();
    const Vec3 start = self->Position() + muzzle3dPosition;
    Ref<SceneObject> grenade(SpawnEffect(grenadeTemplate, start, self->Rotation()));
    FireGun();
    if (grenade && math::SqrDistance(start, point) > math::kArrivalSqr) grenade->LookAt(point);
    const float speed = FlightSpeed(glm::length(point - start), minSpeed, approachTime);
    // The flight is tracked here and not read from the grenade, so the explosion still comes at
    // the right time when there is no grenade object.
    Vec3 at = start;
    while (glm::length(point - at) > kArrival) {
        co_await Wait::NextFrame();
        // MoveTowards does not overshoot but lands on the point itself, which is why the tiny
        // kArrival is enough to end the loop.
        at = math::MoveTowards(at, point, speed * Time::DeltaTime());
        if (grenade) grenade->SetPosition(at);
    }
    if (grenade) Destroy(grenade.Get());
    SpawnEffect(grenadeImpactTemplate, point, math::Identity(), kImpactLife);
    AudioManager::PlaySingleSound(explosionSound, kPitchVariation);
}

Sequence GunModern::ShootCharacter(Character* targetPerson, Character::Status) {
    Ref<Character> target(targetPerson);
    co_await Sequence::BindTo(target);
    SceneObject* person = target->Owner();
    const bool parasite = target->ParasiteTakesShot();
    ZapPose pose;
    // The pose is noted before the grenade flies and the animations change, so that PlaceForDeath
    // can use the stance the target had at the start.
    pose.moved = person;
    pose.endRotation = person->Rotation();
    pose.endPosition = person->LocalPosition();
    Vec3 point;
    if (parasite) {
        SceneObject* p = target->ParasiteObject();
        // Without a parasite object the host's position stands in; the local offset is turned by
        // the host's rotation either way.
        point = (p ? p->Position() : person->Position()) + person->Rotation() * target->ParasiteZapLocalPosition();
    } else {
        point = person->Position() + pose.endRotation * (target->characterZappedLocalPosition + target->shootOffset);
        target->SetAnim(Character::Anim::Electrify);
        target->ChangeExpression(Character::FacialExpressions::Zapped);
    }
    co_await FlyGrenade(point);
    target->AnimateAltZap();
    // No flash, but it ends as the flashing guns do.
    if (target->ZapShowsTrueBody()) target->ShowTrueBody();
    if (!parasite) PlaceForDeath(*target, pose, true);
    StartSequence(Finish(target.Get()));
}

Sequence GunModern::Finish(Character* targetPerson) {
    co_await FinishCharacter(targetPerson, Character::Anim::Knock_Back, true, false);
}

Sequence GunModern::Shoot(ShootableObject* targetObject) {
    Ref<ShootableObject> target(targetObject);
    if (!target) co_return;
    target->ShootObject();
    // The point is taken once, so the grenade does not follow an object that moves during the
    // flight.
    co_await FlyGrenade(target->AimPoint());
    StartSequence(Finish(target.Get()));
}

Sequence GunModern::Finish(ShootableObject* targetObject) { co_await Gun::Finish(targetObject); }

Sequence GunModern::Shoot(Vec3 position) { co_await FlyGrenade(position); }

Sequence GunModern::TrackTarget() {
    // Aims a single time and ends; unlike a tracking loop it leaves trackingTarget alone.
    AimPoint();
    LookAtAim();
    co_return;
}

}  // namespace zv
