/*
 * Declares a beam gun that adds a cloud above its target, by overriding how GunLazer aims, starts
 * a shot and begins a zap.
 */
#pragma once

#include "tools/GunLazer.h"

namespace zv {

// The lightning staff: a beam and a lightning cloud above the target.
class GunEgypt : public GunLazer {
    ZV_COMPONENT(GunEgypt)
public:
    static constexpr float kParasiteInvulnerable = 1;

    AssetRef<TemplateAsset> cloudTemplate;
    // Added along world axes, whatever the target's rotation; a parasite's cloud uses half of it,
    // 1.5 up by default.
    Vec3 cloudOffset{0, 3, 0};

    void StartShooting(Character* targetPerson) override;
    void StartShooting(ShootableObject* targetObject) override;
    Sequence Shoot(ShootableObject* targetObject) override;
    Sequence Shoot(Vec3 position) override;

    static void DescribeFields(FieldTable<GunEgypt>& t);

protected:
    void AimAtCharacter(Character& target, bool parasite) override;
    float ParasiteInvulnerability() const override { return kParasiteInvulnerable; }
    void OnZapBegin(Character& target, ZapPose& pose) override;
    void MakeCloud(const Vec3& at);
};

}  // namespace zv
