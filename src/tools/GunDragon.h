/*
 * Declares a beam gun that waits for its animation before firing and replaces the pirate's effects
 * with fire.
 */
#pragma once

#include "platform/animation/controller/Animator.h"
#include "tools/GunPirate.h"

namespace zv {

// The dragon: it wakes when wielded and breathes a fireball at the target.
class GunDragon : public GunPirate {
    ZV_COMPONENT(GunDragon)
public:
    static constexpr float kWindUp = 0.25f;
    // Passed to TriggerInvulnerability as shooting starts; at 0.23 it is just below the 0.25 of
    // kWindUp.
    static constexpr float kParasiteInvulnerable = 0.23f;
    static constexpr int animFireballTrigger = Animator::StringToHash("Fireball");
    static constexpr int animFireballSlowTrigger = Animator::StringToHash("Fireball_Slower");
    // True means asleep, so Wield sets it to the opposite of its argument.
    static constexpr int animSleepBool = Animator::StringToHash("Sleep");

    Ref<Animator> anim;
    AssetRef<TemplateAsset> fireImpactParticleTemplate;
    // Identity until Start replaces it.
    Quat impactParticleRot{1, 0, 0, 0};

    void Start() override;
    void Wield(bool wield) override;
    void StartShooting(Character* targetPerson) override;
    Sequence ShootCharacter(Character* targetPerson, Character::Status statusAtStart) override;
    Sequence Shoot(ShootableObject* targetObject) override;
    Sequence Shoot(Vec3 position) override;

    static void DescribeFields(FieldTable<GunDragon>& t);

protected:
    void OnZapBegin(Character& target, ZapPose& pose) override;
    void OnJolt(Character& target, ZapPose& pose, int jolt, bool showInside) override;
    // Finishes after kWindUp seconds. Callers must check their target again afterwards, since it
    // can be destroyed meanwhile.
    Sequence WindUp();
};

}  // namespace zv
