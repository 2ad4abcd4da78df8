/*
 * Takes a shot from the tap to its outcome: aiming, the zap that jolts a character, and the loss
 * of a hit point with recovery or death. A shot at a character or object sets the aim, then starts
 * a sequence that ends in Finish; a miss only aims. The base goes to Finish at once, while
 * ZapSequence and FinishCharacter are longer stages that a derived gun can call from its
 * overrides. The aim fields are shared by these steps, and pointGunAtLast outlives the target.
 * Targets may vanish during a wait, so sequences hold them by Ref and test or bind them.
 */
#include "tools/Gun.h"
#include "platform/engine/Log.h"

#include "audio/AudioManager.h"
#include "characters/Parasite.h"
#include "characters/ShootableObject.h"
#include "platform/data/Fields.h"
#include "platform/data/SceneLoader.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "player/OverlayCameraSource.h"
#include "player/PlayerCharacter.h"
#include "session/Constants.h"
#include "session/GameSession.h"
#include "session/Level.h"

namespace zv {

using GameMode = GameSession::GameMode;
using Status = Character::Status;

void Gun::DescribeFields(FieldTable<Gun>& t) {
    t.Add("skinNo", &Gun::skinNo)
        .Add("demoMode", &Gun::demoMode)
        .Add("barrelOffset", &Gun::barrelOffset)
        .Add("stowPosOffset", &Gun::stowPosOffset)
        .Add("stowRotOffset", &Gun::stowRotOffset)
        .Add("stowScaleOffset", &Gun::stowScaleOffset)
        .Add("wieldPosOffset", &Gun::wieldPosOffset)
        .Add("wieldRotOffset", &Gun::wieldRotOffset)
        .Add("wieldScaleOffset", &Gun::wieldScaleOffset)
        .Add("gunFiringSound", &Gun::gunFiringSound);
}

void Gun::StartShooting(Character* targetPerson) {
    if (!targetPerson || !targetPerson->IsZappable()) return;
    targetPerson->DropCarriedObject();
    targetPerson->TriggerReactions();
    // Read before SetStatusBeingShot below, so ShootCharacter learns the status from before the
    // hit.
    const Status statusAtStart = targetPerson->GetCurrentStatus();
    // The parasite takes this hit for its host: the host is not marked as shot, and neither the
    // alien count nor the citizen failure is touched.
    if (targetPerson->ParasiteStillOn()) {
        targetPerson->MarkParasiteZapped();
        AimAtCharacter(*targetPerson, true);
        targetPerson->TriggerInvulnerability(ParasiteInvulnerability());
    } else {
        targetPerson->SetStatusBeingShot();
        // The level's outcome is settled as the shot starts, not when the target dies. A target
        // that is always invulnerable has no effect on it.
        if (!targetPerson->alwaysInvulnerable) {
            if (targetPerson->IsAlien()) {
                if (Level* level = GameSession::Current().level.Get()) level->CheckAliensLeft(true);
            } else if (targetPerson->insideType() == Skins::InsideType::Human &&
                       GameSession::Current().mode != GameMode::Finished) {
                // Set before the outcome is reported, so a second citizen hit fails the mode test
                // above and does not report again.
                GameSession::Current().mode = GameMode::Finished;
                GameSession::Current().LevelOutcome(false, GameSession::FailReason::ZappedCitizen);
            }
        }
        AimAtCharacter(*targetPerson, false);
    }
    // Called for what it stores: pointGunAtLast gets the target's present point, to fall back on
    // if the target goes.
    AimPoint();
    targetPerson->StartStopTalking(false, false);
    StartSequence(ShootCharacter(targetPerson, statusAtStart));
    // An override that keeps trackingTarget set while it runs is not started a second time by a
    // quick second shot.
    if (!trackingTarget) StartSequence(TrackTarget());
}

void Gun::AimAtCharacter(Character& target, bool parasite) {
    if (!parasite) {
        AimAt(target.Owner(), target.shootOffset);
        return;
    }
    SceneObject* p = target.ParasiteObject();
    // Without a parasite object the host is aimed at, still with the parasite's offset.
    AimAt(p ? p : target.Owner(), target.ParasiteShootOffset());
}

void Gun::StartShooting(ShootableObject* targetObject) {
    if (!targetObject) return;
    AimAt(targetObject->Owner(), targetObject->shootOffset);
    AimPoint();
    StartSequence(Shoot(targetObject));
    if (!trackingTarget) StartSequence(TrackTarget());
}

void Gun::StartShooting(Vec3 position) {
    // With no object to follow, AimPoint keeps returning the position stored here.
    pointGunAtGO = nullptr;
    pointGunAtOffset = Vec3(0);
    pointGunAtLast = position;
    LookAtAim();
    StartSequence(Shoot(position));
}

// The bare gun: the shot takes effect at once, with no effect of its own.
Sequence Gun::ShootCharacter(Character* targetPerson, Character::Status) {
    Ref<Character> target(targetPerson);
    // Started and not awaited, so this sequence ends even if the dying takes longer.
    if (target) StartSequence(Finish(target.Get()));
    co_return;
}

Sequence Gun::Finish(Character* targetPerson) {
    Ref<Character> target(targetPerson);
    if (!target) co_return;
    // The host loses no hit point when its parasite takes the shot.
    if (target->ParasiteTakesShot()) {
        target->StartSequence(target->DestroyParasiteWithPoof());
        co_return;
    }
    // True means that no hit point is left. Otherwise the status goes back to Default, which ends
    // the being-shot status set in StartShooting.
    if (target->RemoveHP()) {
        SequenceHandle dying = target->StartSequence(target->SetStatusDead());
        co_await dying;
    } else {
        target->SetCurrentStatus(Status::Default);
    }
}

Sequence Gun::Shoot(ShootableObject* targetObject) {
    Ref<ShootableObject> target(targetObject);
    if (!target) co_return;
    target->ShootObject();
    StartSequence(Finish(target.Get()));
}

Sequence Gun::Finish(ShootableObject* targetObject) {
    if (Ref<ShootableObject> target(targetObject); target) target->RemoveHP();
    co_return;
}

Sequence Gun::Shoot(Vec3) { co_return; }

Sequence Gun::TrackTarget() { co_return; }

void Gun::Wield(bool) { wielded = true; }

// Knocks the target back, then either gets it up again or, with stayDown, ends in its death.
// FinishCharacter passes stayDown for a king whose last hit point is gone, so not every call is a
// survivor's.
Sequence Gun::NonFatalHit(Character* targetPerson, bool stayDown) {
    Ref<Character> target(targetPerson);
    // The code below uses target after each wait without a null test and relies on this binding.
    co_await Sequence::BindTo(target);
    target->SetCurrentStatus(Status::Recovering);
    Level* level = GameSession::Current().level.Get();
    SceneObject* facing = nullptr;
    if (demoMode) {
        OverlayCameraSource* display = level ? level->RewardOverlay() : nullptr;
        if (Camera* overlay = display ? display->OverlayCamera() : nullptr) facing = overlay->Owner();
    } else if (level && level->levelPlayer) {
        facing = level->levelPlayer->Owner();
    }
    SceneObject* body = target->Owner();
    if (facing) {
        // Takes the body's own height, so that it turns level and does not tilt towards a higher
        // or lower viewer.
        const Vec3 at(facing->Position().x, body->Position().y, facing->Position().z);
        if (math::SqrDistance(at, body->Position()) > math::kArrivalSqr) body->LookAt(at);
    }
    target->SetAnim(Character::Anim::Knock_Back);

    if (!target->quickDeath) {
        bool inZone = false;
        if (level)
            for (const Vec4& zone : level->noZapMoveZone) {
                const Vec3 p = body->Position();
                // A zone holds least x, least z, greatest x, greatest z, edges excluded. In (0, 0,
                // 4, 6) a body at x 2, z 5 is inside and one at x 4 is not.
                if (zone.x < p.x && p.x < zone.z && zone.y < p.z && p.z < zone.w) inZone = true;
            }
        if (inZone) {
            // Three seconds equal the 1.3 of slide plus 1.7 of rest on the other path, so both
            // take the same time.
            co_await Wait::Seconds(kNoZapMoveWait);
        } else {
            const double slideEnd = Time::GameTime() + kKnockBackSlideTime;
            while (Time::GameTime() < slideEnd) {
                co_await Wait::NextFrame();
                SceneObject* o = target->Owner();
                // Backwards, away from whoever it was turned to face; a knockBackSpeed of 2 covers
                // about 2.6 units in the 1.3 seconds.
                o->Translate(-o->Forward() * target->knockBackSpeed * Time::DeltaTime());
            }
            co_await Wait::Seconds(kKnockBackRestTime);
        }
        target->ChangeExpression(Character::FacialExpressions::Frowning);
    }
    if (stayDown) {
        SequenceHandle dying = target->StartSequence(target->SetStatusDead());
        co_await dying;
        co_return;
    }
    target->SetAnim(Character::Anim::Kip_Up);
    co_await Wait::Seconds(kKipUpTime);
    // Left until the kip-up has had its time, so the target counts as Recovering until then.
    target->SetCurrentStatus(Status::Default);
}

void Gun::PlayFiringSound() { AudioManager::PlaySingleSound(gunFiringSound, kPitchVariation); }

void Gun::PlayKnock(bool large, float pitch) {
    if (AudioManager* audio = AudioManager::inst.Get())
        AudioManager::PlaySingleSound(large ? audio->woodBulletLargeFX : audio->woodBulletSmallFX, pitch);
}

void Gun::AimAt(SceneObject* target, Vec3 offset) {
    pointGunAtGO = target;
    pointGunAtOffset = offset;
}

Vec3 Gun::AimPoint() {
    // The offset turns with the target but is not scaled: a target at (2, 0, 0) with no rotation
    // and offset (0, 1, 0) gives (2, 1, 0).
    if (SceneObject* target = pointGunAtGO.Get())
        pointGunAtLast = target->Position() + target->Rotation() * pointGunAtOffset;
    return pointGunAtLast;
}

void Gun::LookAtAim() {
    SceneObject* self = Owner();
    // At almost no distance there is no direction to look in, so the gun keeps its rotation.
    if (math::SqrDistance(self->Position(), pointGunAtLast) > math::kArrivalSqr) self->LookAt(pointGunAtLast);
}

SceneObject* Gun::SpawnEffect(const AssetRef<TemplateAsset>& effect, const Vec3& at, const Quat& rotation, float life) {
    if (!effect) return nullptr;
    SceneObject* made = SceneLoader::Instantiate(*effect.Get(), at, rotation);
    if (!made) return nullptr;
    made->SetActive(true);
    // With life 0 nothing here removes the effect; that falls to the caller through the returned
    // object.
    if (life > 0) Destroy(made, life);
    return made;
}

// The caller owns target and turning and must keep them between frames; a new shot only has to set
// turning again.
void Gun::TurnCylinder(SceneObject* cylinder, Quat& target, bool& turning, const Vec3& step, float speed) {
    if (!cylinder || !turning) return;
    cylinder->SetLocalRotation(math::RotateTowards(cylinder->LocalRotation(), target, speed * Time::DeltaTime()));
    if (math::SameRotation(cylinder->LocalRotation(), target)) {
        turning = false;
        // Counted from the angles reached: arriving at 120 with a step of 60 makes 180 the next
        // target.
        target = math::Euler(cylinder->LocalEulerAngles() + step);
    }
}

// Records the pose before any jolt disturbs it. Positions are in the space of the moved object's
// parent, rotations in world space. Only a parasite is moved here; a character stays put until the
// first jolt.
Gun::ZapPose Gun::PrepareZap(Character& target) {
    ZapPose pose;
    SceneObject* person = target.Owner();
    SceneObject* parasite = target.ParasiteTakesShot() ? target.ParasiteObject() : nullptr;
    if (parasite) {
        pose.parasite = true;
        pose.moved = parasite;
        pose.aimOffset = target.ParasiteShootOffset();
        pose.endRotation = parasite->Rotation();
        Vec3 end = parasite->Position() + person->Rotation() * target.ParasiteZapLocalPosition();
        // The sum above is a world position, while the pose keeps local ones.
        if (SceneObject* parent = person->Parent()) end = parent->InverseTransformPoint(end);
        pose.endPosition = end;
        pose.joltCentre = end + pose.endRotation * pose.aimOffset;
        // Taken off its host before it is placed, because joltCentre is in the space of the host's
        // parent.
        parasite->SetParent(person->Parent(), true);
        parasite->SetLocalPosition(pose.joltCentre);
        parasite->SetRotation(pose.endRotation);
        if (Parasite* p = target.InsideParasite()) p->SetMeshLayer(Constants::layerShow);
        return pose;
    }
    // Can be true even here, when the parasite takes the shot but has no object: the host then
    // jolts, yet the zap ends as a parasite's.
    pose.parasite = target.ParasiteTakesShot();
    pose.moved = person;
    pose.aimOffset = target.shootOffset;
    pose.endRotation = person->Rotation();
    pose.endPosition = person->LocalPosition();
    pose.joltCentre = pose.endPosition + pose.endRotation * target.characterZappedLocalPosition;
    return pose;
}

void Gun::SpinAt(const ZapPose& pose, const Vec3& axis, float degrees) {
    SceneObject* moved = pose.moved.Get();
    if (!moved) return;
    // Each jolt starts again from the held pose, so turns do not add up: 90 degrees twice leaves
    // it at 90, not 180.
    moved->SetLocalPosition(pose.joltCentre);
    moved->SetRotation(pose.endRotation);
    // Worked out after the reset, since the pivot depends on where the object now stands.
    const Vec3 pivot = moved->Position() + moved->Rotation() * pose.aimOffset;
    // An axis of almost no length cannot be normalized; the object then just rests in the held
    // pose.
    if (glm::length(axis) > 1e-6f) moved->RotateAround(pivot, glm::normalize(axis), degrees);
}

void Gun::TurnAboutUp(const ZapPose& pose, float degrees) {
    SceneObject* moved = pose.moved.Get();
    if (!moved) return;
    moved->SetLocalPosition(pose.joltCentre);
    moved->SetRotation(pose.endRotation);
    moved->RotateAround(moved->Position() + moved->Rotation() * pose.aimOffset, Axis::Up, degrees);
}

void Gun::PlaceForDeath(Character& target, const ZapPose& pose, bool worldRotation) {
    SceneObject* person = target.Owner();
    const Quat deathRotation = math::Euler(target.deathRotation);
    // deathPosition is a world point here, but below it is an offset from the end position, turned
    // by the end rotation.
    if (target.deathInWorldSpace) {
        person->SetParent(nullptr, true);
        person->SetPosition(target.deathPosition);
        person->SetRotation(deathRotation);
        return;
    }
    person->SetLocalPosition(pose.endPosition + pose.endRotation * target.deathPosition);
    // The two ways agree when the parent has no rotation.
    if (worldRotation)
        person->SetRotation(pose.endRotation * deathRotation);
    else
        person->SetLocalRotation(pose.endRotation * deathRotation);
}

void Gun::OnZapBegin(Character& target, ZapPose& pose) {
    // The pose belongs to the parasite, so its host is not shown electrified.
    if (pose.parasite) return;
    target.SetAnim(Character::Anim::Electrify);
    target.ChangeExpression(Character::FacialExpressions::Zapped);
}

void Gun::OnJolt(Character&, ZapPose& pose, int, bool) {
    Random& random = Engine::Current().GetRandom();
    // Only the direction counts, as SpinAt normalizes it.
    const Vec3 axis = random.InsideUnitSphere();
    SpinAt(pose, axis, random.Range(-360.0f, 360.0f));
}

void Gun::OnZapEnd(Character&, ZapPose&) {}

Sequence Gun::ZapSequence(Character* targetPerson) {
    Ref<Character> target(targetPerson);
    co_await Sequence::BindTo(target);
    ZapPose pose = PrepareZap(*target);
    OnZapBegin(*target, pose);
    target->AnimateAltZap();
    const bool flashes = target->ZapShowsTrueBody();
    bool showInside = true;
    // Four jolts of 0.25 seconds make one second, just under the default 1.03 of a parasite host's
    // invulnerability. The inside shows on jolts 0 and 2.
    for (int i = 0; i < kJolts; ++i) {
        if (flashes) target->FlashBodies(showInside);
        OnJolt(*target, pose, i, showInside);
        co_await Wait::Seconds(kJoltTime);
        showInside = !showInside;
    }
    if (flashes) target->ShowTrueBody();
    OnZapEnd(*target, pose);
    // The host was not thrown about, so it gets no death pose.
    if (pose.parasite) {
        StartSequence(Finish(target.Get()));
        co_return;
    }
    // Comes before Finish takes the hit point, so a target that survives also goes on from this
    // pose.
    PlaceForDeath(*target, pose);
    StartSequence(Finish(target.Get()));
}

Sequence Gun::FinishCharacter(Character* targetPerson, Character::Anim deathAnim, bool resetPoof, bool quietNonFatal) {
    Ref<Character> target(targetPerson);
    if (!target) co_return;
    if (target->ParasiteTakesShot()) {
        target->StartSequence(target->DestroyParasiteWithPoof());
        co_return;
    }
    // Taken once and kept, since asking again would cost another hit point.
    const bool fatal = target->RemoveHP();
    const bool king = static_cast<bool>(target->alienKingScript);
    // A king never dies on this path: its fatal hit goes to NonFatalHit below, with stayDown true.
    if (fatal && !king) {
        if (target->quickDeath) {
            SequenceHandle dying = target->StartSequence(target->SetStatusDead());
            co_await dying;
        } else {
            target->SetAnim(deathAnim);
            co_await Wait::Seconds(kDeathAnimTime).BoundTo(target);
            SequenceHandle dying = target->StartSequence(target->SetStatusDead());
            co_await dying;
            co_await Wait::Seconds(kAfterDeathWait).BoundTo(target);
            // Has to come before DestroyWithPoof is started.
            if (resetPoof && target->deathPoof) target->deathPoof->SetLocalPosition(Vec3(0));
        }
        // Tested again because the target may have gone while its death was awaited.
        if (target) target->StartSequence(target->DestroyWithPoof());
        co_return;
    }
    if (!fatal && quietNonFatal) Log::Info("Remove HP is false");
    StartSequence(NonFatalHit(target.Get(), fatal));
}

}  // namespace zv
