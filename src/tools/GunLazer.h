#pragma once

#include "platform/data/TemplateAsset.h"
#include "tools/Gun.h"
#include "tools/LazerScript.h"

namespace zv {

// The beam gun, reference member of the guns: a beam from the muzzle to the target while it jolts. The
// pirate, fireball, lightning and rift guns build on its beam.
class GunLazer : public Gun {
    ZV_COMPONENT(GunLazer)
public:
    AssetRef<TemplateAsset> lazerTemplate;
    Ref<LazerScript> lazerScript;

    void OnEnable() override;

    Sequence ShootCharacter(Character* targetPerson, Character::Status statusAtStart) override;
    Sequence Finish(Character* targetPerson) override;
    Sequence Shoot(ShootableObject* targetObject) override;
    Sequence Finish(ShootableObject* targetObject) override;
    Sequence Shoot(Vec3 position) override;
    Sequence TrackTarget() override;

    static void DescribeFields(FieldTable<GunLazer>& t);

protected:
    // Made once per gun: a re-enabled gun keeps its beam.
    void CreateBeam();
    // Where the beam leaves the gun, in the gun's rotation.
    virtual Vec3 BeamMuzzle() const { return MuzzleOffset(); }
    bool BeamFiring() const { return lazerScript && lazerScript->firing(); }
    // Guarded: a gun without its beam still zaps.
    void FireBeamAt(SceneObject* target, Vec3 offset, Vec3 muzzle);
    void FireBeamAt(Vec3 worldPoint, Vec3 muzzle);
    // The beam's end on a character: its parasite when it has one, else itself.
    void FireBeamAtCharacter(Character& target, Vec3 muzzle);
    void OnZapBegin(Character& target, ZapPose& pose) override;

    bool beamMade = false;
};

}  // namespace zv
