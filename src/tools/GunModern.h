#pragma once

#include "platform/data/TemplateAsset.h"
#include "tools/Gun.h"

namespace zv {

class ParticleSystem;

// The grenade launcher: a grenade flies to the target and explodes there; no beam, no jolts.
class GunModern : public Gun {
    ZV_COMPONENT(GunModern)
public:
    static constexpr float kImpactLife = 2;
    static constexpr float kArrival = 0.00001f;

    AssetRef<TemplateAsset> grenadeTemplate;
    AssetRef<TemplateAsset> grenadeImpactTemplate;
    Ref<SceneObject> cylinderGO;
    Vec3 cylinderRotation{0, 0, 60};
    float spinSpeed = 240;
    Ref<ParticleSystem> muzzleFlash;
    Vec3 muzzle3dPosition{0, 0, 0};
    float approachTime = 0.25f;
    float minSpeed = 4;
    bool reload = true;
    Quat cylinderTarget{1, 0, 0, 0};
    AudioClipInfo explosionSound;

    void Start() override;
    void Update() override;

    void FireGun();
    // The larger of minSpeed and distance / approachTime.
    static float FlightSpeed(float distance, float minSpeed, float approachTime);
    Sequence ShootCharacter(Character* targetPerson, Character::Status statusAtStart) override;
    Sequence Finish(Character* targetPerson) override;
    Sequence Shoot(ShootableObject* targetObject) override;
    Sequence Finish(ShootableObject* targetObject) override;
    Sequence Shoot(Vec3 position) override;
    Sequence TrackTarget() override;

    static void DescribeFields(FieldTable<GunModern>& t);

private:
    // Flies a grenade to the point and explodes it there; false when none could be made.
    Sequence FlyGrenade(Vec3 point);
};

}  // namespace zv
