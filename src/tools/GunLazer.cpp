/*
 * Fires a beam from the gun at a character, an object or a point, and keeps the gun turned to its
 * target while the beam runs. OnEnable makes the beam, and the FireBeamAt helpers do nothing
 * without it, so sounds, zaps and finishes still run. ShootCharacter leaves the jolting to
 * ZapSequence, while Shoot on an object waits as long as that object asks and then starts Finish.
 */
#include "tools/GunLazer.h"

#include "characters/ShootableObject.h"
#include "platform/data/Fields.h"
#include "platform/data/SceneLoader.h"
#include "platform/engine/Log.h"

namespace zv {

void GunLazer::DescribeFields(FieldTable<GunLazer>& t) {
    t.Inherit<Gun>().Add("lazerTemplate", &GunLazer::lazerTemplate);
}

void GunLazer::OnEnable() { CreateBeam(); }

void GunLazer::CreateBeam() {
    if (beamMade) return;
    // Set before the checks, so a failed attempt is not repeated each time the gun is enabled.
    beamMade = true;
    if (!lazerTemplate) {
        Log::Error("{0}: there is no beam template", Owner()->Path());
        return;
    }
    // Made under the gun's parent, as a sibling, so the beam does not inherit the gun's own
    // turning.
    SceneObject* beam = SceneLoader::Instantiate(*lazerTemplate.Get(), Owner()->Parent());
    if (!beam) return;
    lazerScript = beam->GetComponentInChildren<LazerScript>(true);
    if (!lazerScript)
        Log::Error("{0}: the beam template {1} has no beam component", Owner()->Path(), lazerTemplate->Name());
}

void GunLazer::FireBeamAt(SceneObject* target, Vec3 offset, Vec3 muzzle) {
    if (lazerScript && target) lazerScript->FireLazer(Owner(), muzzle, target, offset);
}

void GunLazer::FireBeamAt(Vec3 worldPoint, Vec3 muzzle) {
    if (lazerScript) lazerScript->FireLazer(Owner(), muzzle, worldPoint);
}

void GunLazer::FireBeamAtCharacter(Character& target, Vec3 muzzle) {
    // If the parasite takes the shot but has no object, the beam falls back to the body.
    if (SceneObject* parasite = target.ParasiteTakesShot() ? target.ParasiteObject() : nullptr)
        FireBeamAt(parasite, target.ParasiteShootOffset(), muzzle);
    else
        FireBeamAt(target.Owner(), target.shootOffset, muzzle);
}

void GunLazer::OnZapBegin(Character& target, ZapPose& pose) { Gun::OnZapBegin(target, pose); }

Sequence GunLazer::ShootCharacter(Character* targetPerson, Character::Status) {
    Ref<Character> target(targetPerson);
    if (!target) co_return;
    PlayFiringSound();
    FireBeamAtCharacter(*target, BeamMuzzle());
    co_await ZapSequence(target.Get());
}

Sequence GunLazer::Finish(Character* targetPerson) {
    co_await FinishCharacter(targetPerson, Character::Anim::Electric_Death, false, false);
}

Sequence GunLazer::Shoot(ShootableObject* targetObject) {
    Ref<ShootableObject> target(targetObject);
    if (!target) co_return;
    PlayFiringSound();
    FireBeamAt(target->Owner(), target->shootOffset, BeamMuzzle());
    const float wait = target->ShootObject();
    // ShootObject returns how long to wait; zero or less goes straight on to Finish.
    if (wait > 0) co_await Wait::Seconds(wait);
    // Started as its own sequence, so Shoot ends here without waiting for it.
    StartSequence(Finish(target.Get()));
}

Sequence GunLazer::Finish(ShootableObject* targetObject) { co_await Gun::Finish(targetObject); }

Sequence GunLazer::Shoot(Vec3) {
    PlayFiringSound();
    FireBeamAt(Owner()->Position() + Owner()->Forward() * kMissBeamLength, BeamMuzzle());
    co_return;
}

Sequence GunLazer::TrackTarget() {
    trackingTarget = true;
    // With no beam firing, the body is skipped and the flag is cleared at once.
    while (BeamFiring()) {
        AimPoint();
        LookAtAim();
        co_await Wait::NextFrame();
    }
    trackingTarget = false;
}

}  // namespace zv
