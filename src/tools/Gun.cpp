#include "tools/Gun.h"
#include "platform/engine/Log.h"

#include "audio/AudioManager.h"
#include "characters/ShootableObject.h"
#include "core/GameControl.h"
#include "core/LevelControl.h"
#include "platform/data/Fields.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "tools/ZapTarget.h"
#include "ui/DisplayReward.h"

namespace zv {

using GameMode = GameControl::GameMode;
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
    ZapTarget::DropCarriedObject(*targetPerson);
    ZapTarget::TriggerReactions(*targetPerson);
    const Status statusAtStart = targetPerson->GetCurrentStatus();
    if (ZapTarget::HasParasite(*targetPerson)) {
        ZapTarget::MarkParasiteZapped(*targetPerson);
        SceneObject* parasite = ZapTarget::ParasiteObject(*targetPerson);
        AimAt(parasite ? parasite : targetPerson->Owner(), ZapTarget::ParasiteShootOffset(*targetPerson));
        ZapTarget::TriggerInvulnerability(*targetPerson, kParasiteInvulnerableTime);
    } else {
        targetPerson->SetStatusBeingShot();
        if (!targetPerson->alwaysInvulnerable) {
            if (targetPerson->IsAlien()) {
                if (LevelControl* level = GameControl::CurrentLevel()) level->CheckAliensLeft(true);
            } else if (targetPerson->insideType() == SkinManager::InsideType::Human &&
                       GameControl::CurrentMode() != GameMode::Finished) {
                GameControl::SetMode(GameMode::Finished);
                GameControl::LevelOutcome(false);
            }
        }
        AimAt(targetPerson->Owner(), ZapTarget::ShootOffset(*targetPerson));
    }
    AimPoint();
    ZapTarget::StopTalking(*targetPerson);
    StartSequence(ShootCharacter(targetPerson, statusAtStart));
    if (!trackingTarget) StartSequence(TrackTarget());
}

void Gun::StartShooting(ShootableObject* targetObject) {
    if (!targetObject) return;
    AimAt(targetObject->Owner(), targetObject->shootOffset);
    AimPoint();
    StartSequence(Shoot(targetObject));
    if (!trackingTarget) StartSequence(TrackTarget());
}

void Gun::StartShooting(Vec3 position) {
    pointGunAtGO = nullptr;
    pointGunAtOffset = Vec3(0);
    pointGunAtLast = position;
    LookAtAim();
    StartSequence(Shoot(position));
}

// The bare gun: the shot takes effect at once, with no effect of its own.
Sequence Gun::ShootCharacter(Character* targetPerson, Character::Status) {
    Ref<Character> target(targetPerson);
    if (target) StartSequence(Finish(target.Get()));
    co_return;
}

Sequence Gun::Finish(Character* targetPerson) {
    Ref<Character> target(targetPerson);
    if (!target) co_return;
    if (ZapTarget::ParasiteTarget(*target)) {
        ZapTarget::DestroyParasiteWithPoof(*target);
        co_return;
    }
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

Sequence Gun::NonFatalHit(Character* targetPerson, bool stayDown) {
    Ref<Character> target(targetPerson);
    if (!target) co_return;
    target->SetCurrentStatus(Status::Recovering);
    LevelControl* level = GameControl::CurrentLevel();
    SceneObject* facing = nullptr;
    if (demoMode) {
        if (level && level->displayReward && level->displayReward->overlayCamera)
            facing = level->displayReward->overlayCamera->Owner();
    } else if (level && level->levelPlayer) {
        facing = level->levelPlayer->Owner();
    }
    SceneObject* body = target->Owner();
    if (facing) {
        const Vec3 at(facing->Position().x, body->Position().y, facing->Position().z);
        if (math::SqrDistance(at, body->Position()) > math::kArrivalSqr) body->LookAt(at);
    }
    ZapTarget::SetAnim(*target, ZapTarget::Anim::Knock_Back);

    if (!ZapTarget::QuickDeath(*target)) {
        bool inZone = false;
        if (level)
            for (const Vec4& zone : level->noZapMoveZone) {
                const Vec3 p = body->Position();
                if (zone.x < p.x && p.x < zone.z && zone.y < p.z && p.z < zone.w) inZone = true;
            }
        if (inZone) {
            co_await Wait::Seconds(kNoZapMoveWait);
        } else {
            const double slideEnd = Time::GameTime() + kKnockBackSlideTime;
            while (Time::GameTime() < slideEnd) {
                co_await Wait::NextFrame();
                if (!target) co_return;
                SceneObject* o = target->Owner();
                o->Translate(-o->Forward() * ZapTarget::KnockBackSpeed(*target) * Time::DeltaTime());
            }
            co_await Wait::Seconds(kKnockBackRestTime);
        }
        if (!target) co_return;
        ZapTarget::ChangeExpression(*target, ZapTarget::Expression::Frowning);
    }
    if (stayDown) {
        SequenceHandle dying = target->StartSequence(target->SetStatusDead());
        co_await dying;
        co_return;
    }
    ZapTarget::SetAnim(*target, ZapTarget::Anim::Kip_Up);
    co_await Wait::Seconds(kKipUpTime);
    if (target) target->SetCurrentStatus(Status::Default);
}

void Gun::PlayFiringSound() { AudioManager::PlaySingleSound(gunFiringSound, kPitchVariation); }

void Gun::AimAt(SceneObject* target, Vec3 offset) {
    pointGunAtGO = target;
    pointGunAtOffset = offset;
}

Vec3 Gun::AimPoint() {
    if (SceneObject* target = pointGunAtGO.Get())
        pointGunAtLast = target->Position() + target->Rotation() * pointGunAtOffset;
    return pointGunAtLast;
}

void Gun::LookAtAim() {
    SceneObject* self = Owner();
    if (math::SqrDistance(self->Position(), pointGunAtLast) > math::kArrivalSqr) self->LookAt(pointGunAtLast);
}

Gun::ZapPose Gun::PrepareZap(Character& target) {
    ZapPose pose;
    SceneObject* person = target.Owner();
    SceneObject* parasite = ZapTarget::HasParasite(target) || ZapTarget::ParasiteTarget(target)
                                ? ZapTarget::ParasiteObject(target)
                                : nullptr;
    if (parasite) {
        pose.parasite = true;
        pose.moved = parasite;
        pose.aimOffset = ZapTarget::ParasiteShootOffset(target);
        pose.endRotation = parasite->Rotation();
        Vec3 end = parasite->Position() + person->Rotation() * ZapTarget::ParasiteZapLocalPosition(target);
        if (SceneObject* parent = person->Parent()) end = parent->InverseTransformPoint(end);
        pose.endPosition = end;
        pose.joltCentre = end + pose.endRotation * pose.aimOffset;
        parasite->SetParent(person->Parent(), true);
        parasite->SetLocalPosition(pose.joltCentre);
        parasite->SetRotation(pose.endRotation);
        ZapTarget::ShowParasite(target);
        return pose;
    }
    pose.parasite = ZapTarget::ParasiteTarget(target);
    pose.moved = person;
    pose.aimOffset = ZapTarget::ShootOffset(target);
    pose.endRotation = person->Rotation();
    pose.endPosition = person->LocalPosition();
    pose.joltCentre = pose.endPosition + pose.endRotation * ZapTarget::ZappedLocalPosition(target);
    return pose;
}

void Gun::SpinAt(const ZapPose& pose, const Vec3& axis, float degrees) {
    SceneObject* moved = pose.moved.Get();
    if (!moved) return;
    moved->SetLocalPosition(pose.joltCentre);
    moved->SetRotation(pose.endRotation);
    const Vec3 pivot = moved->Position() + moved->Rotation() * pose.aimOffset;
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
    const Quat deathRotation = math::Euler(ZapTarget::DeathRotation(target));
    if (ZapTarget::DeathInWorldSpace(target)) {
        person->SetParent(nullptr, true);
        person->SetPosition(ZapTarget::DeathPosition(target));
        person->SetRotation(deathRotation);
        return;
    }
    person->SetLocalPosition(pose.endPosition + pose.endRotation * ZapTarget::DeathPosition(target));
    if (worldRotation)
        person->SetRotation(pose.endRotation * deathRotation);
    else
        person->SetLocalRotation(pose.endRotation * deathRotation);
}

void Gun::OnZapBegin(Character& target, ZapPose& pose) {
    if (pose.parasite) return;
    ZapTarget::SetAnim(target, ZapTarget::Anim::Electrify);
    ZapTarget::ChangeExpression(target, ZapTarget::Expression::Zapped);
}

void Gun::OnJolt(Character&, ZapPose& pose, int, bool) {
    Random& random = Engine::Current().GetRandom();
    const Vec3 axis = random.InsideUnitSphere();
    SpinAt(pose, axis, random.Range(-360.0f, 360.0f));
}

void Gun::OnZapEnd(Character&, ZapPose&) {}

Sequence Gun::ZapSequence(Character* targetPerson) {
    Ref<Character> target(targetPerson);
    if (!target) co_return;
    ZapPose pose = PrepareZap(*target);
    OnZapBegin(*target, pose);
    ZapTarget::AnimateAltZap(*target);
    const bool flashes = !target->isExposedAlien && target->insideType() <= SkinManager::InsideType::Human;
    bool showInside = true;
    for (int i = 0; i < kJolts; ++i) {
        if (flashes) ZapTarget::FlashBodies(*target, showInside);
        OnJolt(*target, pose, i, showInside);
        co_await Wait::Seconds(kJoltTime);
        if (!target) co_return;
        showInside = !showInside;
    }
    if (flashes) ZapTarget::ShowTrueBody(*target);
    OnZapEnd(*target, pose);
    if (pose.parasite) {
        StartSequence(Finish(target.Get()));
        co_return;
    }
    PlaceForDeath(*target, pose);
    StartSequence(Finish(target.Get()));
}

Sequence Gun::FinishCharacter(Character* targetPerson, int deathAnim, bool resetPoof, bool quietNonFatal) {
    Ref<Character> target(targetPerson);
    if (!target) co_return;
    if (ZapTarget::ParasiteTarget(*target)) {
        ZapTarget::DestroyParasiteWithPoof(*target);
        co_return;
    }
    const bool fatal = target->RemoveHP();
    const bool king = ZapTarget::IsKing(*target);
    if (fatal && !king) {
        if (ZapTarget::QuickDeath(*target)) {
            SequenceHandle dying = target->StartSequence(target->SetStatusDead());
            co_await dying;
        } else {
            ZapTarget::SetAnim(*target, deathAnim);
            co_await Wait::Seconds(kDeathAnimTime);
            if (!target) co_return;
            SequenceHandle dying = target->StartSequence(target->SetStatusDead());
            co_await dying;
            co_await Wait::Seconds(kAfterDeathWait);
            if (!target) co_return;
            if (resetPoof) ZapTarget::ResetDeathPoof(*target);
        }
        if (target) ZapTarget::DestroyWithPoof(*target);
        co_return;
    }
    if (!fatal && quietNonFatal) Log::Info("Remove HP is false");
    StartSequence(NonFatalHit(target.Get(), fatal));
}

}  // namespace zv
