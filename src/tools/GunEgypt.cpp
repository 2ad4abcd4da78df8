/*
 * Aims the beam at a spot above the target and spawns a cloud over it as the zap begins.
 * StartShooting sets the aim and plays the sound, and the later sequences and OnZapBegin make the
 * cloud before passing on to GunLazer. Cloud offsets are meant along world axes, while stored aim
 * offsets are in the target's own.
 */
#include "tools/GunEgypt.h"

#include "characters/ShootableObject.h"
#include "platform/data/Fields.h"
#include "platform/data/SceneLoader.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace zv {

void GunEgypt::DescribeFields(FieldTable<GunEgypt>& t) {
    t.Inherit<GunLazer>().Add("cloudTemplate", &GunEgypt::cloudTemplate).Add("cloudOffset", &GunEgypt::cloudOffset);
}

void GunEgypt::MakeCloud(const Vec3& at) { SpawnEffect(cloudTemplate, at, math::Identity()); }

void GunEgypt::StartShooting(Character* targetPerson) {
    if (!targetPerson || !targetPerson->IsZappable()) return;
    PlayFiringSound();
    GunLazer::StartShooting(targetPerson);
}

// Above the target, where the cloud will gather: a parasite's spot at its host's height.
void GunEgypt::AimAtCharacter(Character& target, bool parasite) {
    SceneObject* person = target.Owner();
    if (!parasite) {
        // The inverse rotation cancels the target's own, so the aim stays overhead. For a target
        // rolled by 180 degrees, (0, 3, 0) is stored as (0, -3, 0), which its rotation turns back
        // into (0, 3, 0).
        AimAt(person, glm::inverse(person->Rotation()) * cloudOffset);
        return;
    }
    Log::Info("Starting {0}", Time::GameTime());
    SceneObject* p = target.ParasiteObject();
    const Vec3 at = p ? p->Position() : person->Position();
    pointGunAtGO = nullptr;
    pointGunAtOffset = Vec3(0);
    // A fixed point, as no object is followed here: with the host at height 1 and the default
    // offset, the aim is at height 4 above the parasite's x and z.
    pointGunAtLast = Vec3(at.x, person->Position().y + cloudOffset.y, at.z);
}

void GunEgypt::StartShooting(ShootableObject* targetObject) {
    if (!targetObject) return;
    PlayFiringSound();
    SceneObject* o = targetObject->Owner();
    AimAt(o, targetObject->shootOffset + glm::inverse(o->Rotation()) * cloudOffset);
    AimPoint();
    StartSequence(Shoot(targetObject));
    // Avoids a second tracking sequence while one is marked as running.
    if (!trackingTarget) StartSequence(TrackTarget());
}

void GunEgypt::OnZapBegin(Character& target, ZapPose& pose) {
    if (pose.parasite) {
        SceneObject* moved = pose.moved.Get();
        MakeCloud((moved ? moved->Position() : target.Owner()->Position()) + cloudOffset * 0.5f);
    } else {
        MakeCloud(target.Owner()->Position() + cloudOffset);
    }
    GunLazer::OnZapBegin(target, pose);
}

Sequence GunEgypt::Shoot(ShootableObject* targetObject) {
    Ref<ShootableObject> target(targetObject);
    if (!target) co_return;
    MakeCloud(target->Owner()->Position() + cloudOffset);
    co_await GunLazer::Shoot(target.Get());
}

Sequence GunEgypt::Shoot(Vec3) {
    FireBeamAt(Owner()->Position() + Owner()->Forward() * kMissBeamLength, BeamMuzzle());
    co_return;
}

}  // namespace zv
