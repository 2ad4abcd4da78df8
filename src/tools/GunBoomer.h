#pragma once

#include "platform/animation/AnimationCurve.h"
#include "platform/data/TemplateAsset.h"
#include "tools/Boomerang.h"
#include "tools/Gun.h"

namespace zv {

// The boomerang thrower: spinners that whirl a loaded boomerang and throw it at the target.
class GunBoomer : public Gun {
    ZV_COMPONENT(GunBoomer)
public:
    static constexpr float kReleaseAngle = 40;
    // A throw that never sees its release angle goes anyway after this long.
    static constexpr float kReleaseTimeout = 1;
    static constexpr float kParasiteInvulnerable = 1.52f;
    static constexpr float kTrackTime = 0.5f;

    Ref<SceneObject> bigSpinner;
    Ref<SceneObject> littleSpinner;
    AssetRef<TemplateAsset> boomerangTemplate;
    Ref<Boomerang> loadedProjectile;
    Vec3 idleSpinSpeed{0, 0, 720};
    float spinDownSpeed = 720;
    float spinUpSpeed = 2880;
    Vec3 spinTargetSpeed{0, 0, 0};
    Vec3 spinCurrentSpeed{0, 0, 0};
    Vec3 spinFiringSpeed{0, 0, 1440};
    int boomerangsQueued = 0;
    float approachTime = 0.25f;
    float minSpeed = 4;
    float reboundTime = 0.25f;
    float reboundYMagnitude = 2;
    AnimationCurve reboundYCurve = AnimationCurve::Linear(0, 0, 1, 1);
    float reboundXMagnitude = 1.5f;
    AnimationCurve reboundXCurve = AnimationCurve::Linear(0, 0, 1, 1);
    double trackUntil = 0;
    // Run-time: out of the stowed pose (Wield(true) since the last Wield(false)).
    bool wieldedNow = false;

    void Update() override;

    void Wield(bool wield) override;
    void StartShooting(Character* targetPerson) override;
    void StartShooting(Vec3 position) override;
    Sequence ShootCharacter(Character* targetPerson, Character::Status statusAtStart) override;
    Sequence Finish(Character* targetPerson) override;
    Sequence Shoot(ShootableObject* targetObject) override;
    Sequence Finish(ShootableObject* targetObject) override;
    Sequence Shoot(Vec3 position) override;
    Sequence TrackTarget() override;

    static void DescribeFields(FieldTable<GunBoomer>& t);

private:
    Boomerang* Load();
    // Takes the loaded boomerang as the projectile and loads the next; queues the release.
    Boomerang* Throw();
    Sequence Release();
    // Flies the boomerang to the aimed point (refreshed each frame); false when it is gone.
    Sequence Fly(Ref<Boomerang> boomer, Ref<SceneObject> target, Vec3 offset, Vec3 point);
    Sequence Rebounds(Ref<Boomerang> boomer, Ref<Character> person, Vec3 centre, Vec3 forward, Vec3 right, Vec3 up);
};

}  // namespace zv
