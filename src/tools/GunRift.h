/*
 * Declares a gun that keeps the pirate's beam and tracking but replaces its zap effects with a
 * series of its own. The effects are separate templates, and the rebound fields shape the
 * boomerang's path.
 */
#pragma once

#include "platform/animation/AnimationCurve.h"
#include "tools/GunPirate.h"

namespace zv {

// The rift gun, every era in one: beam, fire, lightning, grenade and boomerang on a single zap.
class GunRift : public GunPirate {
    ZV_COMPONENT(GunRift)
public:
    static constexpr float kParasiteInvulnerable = 0.25f;
    // Both the boomerang's lifetime and the length of its loop, so the two must stay equal.
    static constexpr float kSwingTime = 0.5f;
    static constexpr float kImpactLife = 2;

    AssetRef<TemplateAsset> fireImpactParticleTemplate;
    Quat impactParticleRot{1, 0, 0, 0};
    AssetRef<TemplateAsset> cloudTemplate;
    Vec3 cloudOffset{0, 3, 0};
    AudioClipInfo lightningCloudSFX;
    AssetRef<TemplateAsset> boomerangTemplate;
    // Seconds before the end of the swing at which the curves are read at 1; earlier times read
    // beyond 1.
    float reboundTime = 0.25f;
    float reboundYMagnitude = 2;
    AnimationCurve reboundYCurve = AnimationCurve::Linear(0, 0, 1, 1);
    // Applied along forward plus right, so the sideways reach is about 1.41 times this value.
    float reboundXMagnitude = 4;
    AnimationCurve reboundXCurve = AnimationCurve::Linear(0, 0, 1, 1);
    AssetRef<TemplateAsset> grenadeImpactTemplate;
    AudioClipInfo grenadeImpactSFX;

    void Start() override;
    void StartShooting(Character* targetPerson) override;
    Sequence ShootCharacter(Character* targetPerson, Character::Status statusAtStart) override;
    Sequence Shoot(ShootableObject* targetObject) override;
    Sequence Shoot(Vec3 position) override;

    static void DescribeFields(FieldTable<GunRift>& t);

protected:
    void OnZapBegin(Character& target, ZapPose& pose) override;
    void OnJolt(Character& target, ZapPose& pose, int jolt, bool showInside) override;
    // Expects directions of unit length, as the magnitudes are multiplied straight onto them.
    Sequence Swing(Vec3 centre, Vec3 forward, Vec3 right, Vec3 up);
};

}  // namespace zv
