#pragma once

#include "platform/data/TemplateAsset.h"
#include "tools/Gun.h"

namespace zv {

class ParticleSystem;

// The revolver: five shots at a character (each jolt and a last one), four at an object; no beam.
class GunWildWest : public Gun {
    ZV_COMPONENT(GunWildWest)
public:
    static constexpr float kJoltTurn = 70;
    static constexpr float kImpactLife = 3;

    Vec3 barrelOffset3d{0, 0, 0};
    Ref<SceneObject> cylinderGO;
    Vec3 cylinderRotation{0, 0, 60};
    float spinSpeed = 240;
    Ref<SceneObject> hammerGO;
    Vec3 hammerForwardEuler{0, 0, 180};
    Vec3 hammerBackEuler{-32, 0, 180};
    float hammerBackSpeed = 128;
    Ref<ParticleSystem> barrelParticle;
    AssetRef<TemplateAsset> impactParticlesTemplate;
    bool reload = true;
    Quat cylinderTarget{1, 0, 0, 0};
    // Run-time: shots fired, for the tests and the debug dump.
    int shotsFired = 0;

    void Start() override;
    void Update() override;

    void FireGun();
    Sequence ShootCharacter(Character* targetPerson, Character::Status statusAtStart) override;
    Sequence Finish(Character* targetPerson) override;
    Sequence Shoot(ShootableObject* targetObject) override;
    Sequence Finish(ShootableObject* targetObject) override;
    Sequence Shoot(Vec3 position) override;
    Sequence TrackTarget() override;

    static void DescribeFields(FieldTable<GunWildWest>& t);

protected:
    void OnZapBegin(Character& target, ZapPose& pose) override;
    void OnJolt(Character& target, ZapPose& pose, int jolt, bool showInside) override;
    void OnZapEnd(Character& target, ZapPose& pose) override;
};

}  // namespace zv
