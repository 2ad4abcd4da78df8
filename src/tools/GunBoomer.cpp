/*
 * Throws a boomerang carried on a spinner at a character, an object or a point, then removes it,
 * after a few bounces about a character or object. Throw takes the loaded boomerang, loads the
 * next and starts Release, which lets the spin fall back to idle; meanwhile the shooting sequences
 * await Fly and Rebounds. The spinners turn in Update alone, which eases towards the
 * spinTargetSpeed that the other methods set. Throws can overlap, so boomerangsQueued keeps an
 * earlier Release from slowing the spinners while a later one still waits.
 */
#include "tools/GunBoomer.h"

#include "audio/AudioManager.h"
#include "characters/ShootableObject.h"
#include "platform/data/Fields.h"
#include "platform/data/SceneLoader.h"
#include "platform/engine/Time.h"

namespace zv {

void GunBoomer::DescribeFields(FieldTable<GunBoomer>& t) {
    t.Inherit<Gun>()
        .Add("bigSpinner", &GunBoomer::bigSpinner)
        .Add("littleSpinner", &GunBoomer::littleSpinner)
        .Add("boomerangTemplate", &GunBoomer::boomerangTemplate)
        .Add("idleSpinSpeed", &GunBoomer::idleSpinSpeed)
        .Add("spinDownSpeed", &GunBoomer::spinDownSpeed)
        .Add("spinUpSpeed", &GunBoomer::spinUpSpeed)
        .Add("spinFiringSpeed", &GunBoomer::spinFiringSpeed)
        .Add("approachTime", &GunBoomer::approachTime)
        .Add("minSpeed", &GunBoomer::minSpeed)
        .Add("reboundTime", &GunBoomer::reboundTime)
        .Add("reboundYMagnitude", &GunBoomer::reboundYMagnitude)
        .Add("reboundYCurve", &GunBoomer::reboundYCurve)
        .Add("reboundXMagnitude", &GunBoomer::reboundXMagnitude)
        .Add("reboundXCurve", &GunBoomer::reboundXCurve);
}

void GunBoomer::Update() {
    const float dt = Time::DeltaTime();
    // Comparing lengths picks the rate. With the default fields, going from 720 to 1440 at 2880
    // per second takes 0.25 seconds, while 1440 down to 0 at 720 takes 2 seconds.
    const bool slowing = glm::length(spinTargetSpeed) < glm::length(spinCurrentSpeed);
    spinCurrentSpeed =
        math::MoveTowards(spinCurrentSpeed, spinTargetSpeed, (slowing ? spinDownSpeed : spinUpSpeed) * dt);
    if (bigSpinner) bigSpinner->Rotate(spinCurrentSpeed * dt);
    if (littleSpinner) littleSpinner->Rotate(spinCurrentSpeed * 2.5f * dt);
}

Boomerang* GunBoomer::Load() {
    if (!boomerangTemplate || !bigSpinner) return nullptr;
    // Made as a child of the big spinner, so it whirls along until Throw detaches it.
    SceneObject* made = SceneLoader::Instantiate(*boomerangTemplate.Get(), bigSpinner.Get());
    Boomerang* boomer = made ? made->GetComponentInChildren<Boomerang>(true) : nullptr;
    loadedProjectile = boomer;
    return boomer;
}

void GunBoomer::Wield(bool wield) {
    Gun::Wield(wield);
    wieldedNow = wield;
    if (wield) {
        spinTargetSpeed = idleSpinSpeed;
        if (!loadedProjectile) Load();
        return;
    }
    // Stowing removes the waiting boomerang and clears the reference, so the next Wield(true)
    // loads a new one. The spinners run down through Update instead of stopping dead.
    spinTargetSpeed = Vec3(0);
    if (Boomerang* loaded = loadedProjectile.Get()) loaded->RemoveBoomerang();
    loadedProjectile = nullptr;
}

void GunBoomer::StartShooting(Character* targetPerson) {
    Gun::StartShooting(targetPerson);
    if (targetPerson && targetPerson->ParasiteTakesShot()) targetPerson->TriggerInvulnerability(kParasiteInvulnerable);
}

void GunBoomer::StartShooting(Vec3 position) {
    if (math::SqrDistance(Owner()->Position(), position) > math::kArrivalSqr) Owner()->LookAt(position);
    Gun::StartShooting(position);
}

Boomerang* GunBoomer::Throw() {
    trackUntil = Time::GameTime() + kTrackTime;
    Boomerang* projectile = loadedProjectile ? loadedProjectile.Get() : Load();
    // Cleared before Load, which returns early without touching the field when the template or big
    // spinner is missing; the boomerang just taken would then still count as loaded.
    loadedProjectile = nullptr;
    Load();
    spinTargetSpeed = spinFiringSpeed;
    ++boomerangsQueued;
    StartSequence(Release());
    if (projectile) projectile->Owner()->SetParent(nullptr, true);
    return projectile;
}

// Released when the big spinner comes round, or after a second at most: a spinner whose angle never
// reaches the mark would otherwise hold the throw, and the firing speed, for good.
Sequence GunBoomer::Release() {
    const double giveUp = Time::GameTime() + kReleaseTimeout;
    // Waits while the x angle is above 40: at 90 it holds on, at 30 it lets go at once.
    while (bigSpinner && bigSpinner->LocalEulerAngles().x > kReleaseAngle && Time::GameTime() < giveUp)
        co_await Wait::NextFrame();
    --boomerangsQueued;
    // Only a thrower still out spins back up; a stowed one stays still.
    if (boomerangsQueued <= 0 && wieldedNow) spinTargetSpeed = idleSpinSpeed;
}

Sequence GunBoomer::Fly(Ref<Boomerang> boomer, Ref<SceneObject> target, Vec3 offset, Vec3 point) {
    if (!boomer) co_return;
    boomer->FlyingBoomerRotation();
    const Vec3 start = boomer->Owner()->Position();
    const bool follows = static_cast<bool>(target);
    float elapsed = 0;
    while (boomer) {
        // The offset is in the target's own axes and turns with it. If the target vanishes in
        // flight, point keeps its last value and the boomerang goes on to there.
        if (follows && target) point = target->Position() + target->Rotation() * offset;
        const float distance = glm::length(point - start);
        // Worked out anew each frame because the target may move. By default a distance of 2 gives
        // speed max(4, 2 / 0.25) = 8 and 0.25 seconds; a distance of 0.5 gives the minimum speed 4
        // and 0.125 seconds.
        const float flightTime = distance / std::max(minSpeed, approachTime > 0 ? distance / approachTime : minSpeed);
        if (elapsed >= flightTime) {
            boomer->Owner()->SetPosition(point);
            co_return;
        }
        boomer->Owner()->SetPosition(math::Lerp(start, point, flightTime > 0 ? elapsed / flightTime : 1.0f));
        co_await Wait::NextFrame();
        elapsed += Time::DeltaTime();
    }
}

Sequence GunBoomer::Rebounds(Ref<Boomerang> boomer, Ref<Character> person, Vec3 centre, Vec3 forward, Vec3 right,
                             Vec3 up) {
    float sign = 1;
    bool showInside = true;
    const bool flashes = person && person->ZapShowsTrueBody();
    const bool parasite = person && person->ParasiteTakesShot();
    for (int i = 0; i < Gun::kJolts; ++i) {
        PlayKnock(false, 0.1f);
        if (person && !parasite)
            person->SetAnim(showInside ? Character::Anim::Boomerang_Bang_Mirror : Character::Anim::Boomerang_Bang);
        if (person && flashes) person->FlashBodies(showInside);
        float elapsed = 0;
        // With the default curves and magnitudes a jolt ends 1.5 along forward plus right and 2
        // up. The next starts again from the centre with the sign flipped, so it ends 1.5 the
        // other way, still 2 up.
        while (elapsed < reboundTime) {
            elapsed += Time::DeltaTime();
            const float t = reboundTime > 0 ? math::Clamp01(elapsed / reboundTime) : 1.0f;
            if (boomer)
                boomer->Owner()->SetPosition(centre +
                                             (forward + right) * sign * reboundXMagnitude * reboundXCurve.Evaluate(t) +
                                             up * reboundYMagnitude * reboundYCurve.Evaluate(t));
            co_await Wait::NextFrame();
        }
        sign = -sign;
        showInside = !showInside;
    }
    PlayKnock(true, 0.1f);
    if (boomer) boomer->RemoveBoomerang();
}

Sequence GunBoomer::ShootCharacter(Character* targetPerson, Character::Status) {
    Ref<Character> target(targetPerson);
    Ref<Boomerang> boomer(Throw());
    // The steps below use target without null checks across several waits, so they depend on this
    // binding.
    co_await Sequence::BindTo(target);
    co_await Fly(boomer, pointGunAtGO, pointGunAtOffset, AimPoint());
    target->ChangeExpression(Character::FacialExpressions::Zapped);
    target->AnimateAltZap();
    ZapPose pose = PrepareZap(*target);
    SceneObject* o = target->Owner();
    // AimPoint is asked again after the flight, so the bounces centre on the current aim; centre
    // and axes then stay fixed for all the jolts.
    co_await Rebounds(boomer, target, AimPoint(), o->Forward(), o->Right(), o->Up());
    if (target->ZapShowsTrueBody()) target->ShowTrueBody();
    if (!pose.parasite) PlaceForDeath(*target, pose);
    StartSequence(Finish(target.Get()));
}

Sequence GunBoomer::Finish(Character* targetPerson) {
    if (!Ref<Character>(targetPerson)) co_return;
    co_await FinishCharacter(targetPerson, Character::Anim::Knock_Back, true, true);
}

Sequence GunBoomer::Shoot(ShootableObject* targetObject) {
    Ref<ShootableObject> target(targetObject);
    Ref<Boomerang> boomer(Throw());
    if (!target) co_return;
    co_await Fly(boomer, target->Owner(), target->shootOffset, target->AimPoint());
    if (!target) co_return;
    target->ShootObject();
    SceneObject* o = target->Owner();
    co_await Rebounds(boomer, nullptr, target->AimPoint(), o->Forward(), o->Right(), o->Up());
    StartSequence(Finish(target.Get()));
}

Sequence GunBoomer::Finish(ShootableObject* targetObject) { co_await Gun::Finish(targetObject); }

Sequence GunBoomer::Shoot(Vec3 position) {
    Ref<Boomerang> boomer(Throw());
    co_await Fly(boomer, nullptr, Vec3(0), position);
    if (boomer) boomer->RemoveBoomerang();
}

Sequence GunBoomer::TrackTarget() {
    trackingTarget = true;
    // The deadline is read each frame, so another throw during the loop prolongs the tracking.
    while (Time::GameTime() < trackUntil) {
        AimPoint();
        LookAtAim();
        co_await Wait::NextFrame();
    }
    trackingTarget = false;
}

}  // namespace zv
