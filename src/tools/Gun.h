#pragma once

#include "audio/AudioClipInfo.h"
#include "characters/Character.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/TemplateAsset.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace zv {

class ShootableObject;

// The tool of shooting mode and base of every gun skin. A tap hands it a character, a shootable object or a
// miss point; the era guns fire their effect and play the zap sequence. The base on its own has no effect:
// its shots take effect at once (a hit point off, death when none is left).
class Gun : public Component {
    ZV_COMPONENT(Gun)
public:
    // Where a zap holds its target: the object that jolts (the character, or its parasite) and its poses.
    struct ZapPose {
        Ref<SceneObject> moved;
        bool parasite = false;
        Quat endRotation{1, 0, 0, 0};
        Vec3 endPosition{0, 0, 0};  // local to the moved object's parent
        Vec3 joltCentre{0, 0, 0};   // local
        Vec3 aimOffset{0, 0, 0};    // the moved object's aim point, in its rotation
    };

    static constexpr float kPitchVariation = 0.05f;
    static constexpr float kJoltTime = 0.25f;
    static constexpr int kJolts = 4;
    static constexpr float kParasiteInvulnerableTime = 1.03f;
    static constexpr float kKnockBackSlideTime = 1.3f;
    static constexpr float kKnockBackRestTime = 1.7f;
    static constexpr float kNoZapMoveWait = 3;
    static constexpr float kKipUpTime = 1.5f;
    static constexpr float kDeathAnimTime = 2.5f;
    static constexpr float kAfterDeathWait = 0.5f;
    static constexpr float kMissBeamLength = 5;

    int skinNo = 0;
    bool demoMode = false;
    float barrelOffset = 0;
    Vec3 stowPosOffset{0, 0, 0};
    Vec3 stowRotOffset{0, 0, 0};
    Vec3 stowScaleOffset{1, 1, 1};
    Vec3 wieldPosOffset{0, 0, 0};
    Vec3 wieldRotOffset{0, 0, 0};
    Vec3 wieldScaleOffset{1, 1, 1};
    AudioClipInfo gunFiringSound;
    Ref<SceneObject> pointGunAtGO;
    Vec3 pointGunAtOffset{0, 0, 0};
    Vec3 pointGunAtLast{0, 0, 0};
    bool trackingTarget = false;
    // Was ever wielded: set by Wield whatever its argument.
    bool wielded = false;

    virtual void StartShooting(Character* targetPerson);
    virtual Sequence ShootCharacter(Character* targetPerson, Character::Status statusAtStart);
    virtual Sequence Finish(Character* targetPerson);
    virtual void StartShooting(ShootableObject* targetObject);
    virtual Sequence Shoot(ShootableObject* targetObject);
    virtual Sequence Finish(ShootableObject* targetObject);
    virtual void StartShooting(Vec3 position);
    virtual Sequence Shoot(Vec3 position);
    virtual Sequence TrackTarget();
    virtual void Wield(bool wield);
    virtual Sequence NonFatalHit(Character* targetPerson, bool stayDown);

    static void DescribeFields(FieldTable<Gun>& t);

protected:
    // The muzzle in world space: barrelOffset along the gun's forward.
    Vec3 MuzzleOffset() const { return Vec3(0, 0, barrelOffset); }
    void PlayFiringSound();
    // The wooden knock of a boomerang's rebound, large for the last one.
    static void PlayKnock(bool large, float pitch);
    void AimAt(SceneObject* target, Vec3 offset);
    // The aimed object's point now, or the last known one once it is gone.
    Vec3 AimPoint();
    void LookAtAim();
    // An effect made from its template at a point and switched on; removed after `life` seconds when that is
    // above 0. Null without a template or when it cannot be made.
    static SceneObject* SpawnEffect(const AssetRef<TemplateAsset>& effect, const Vec3& at, const Quat& rotation,
                                    float life = 0);
    // One frame of a revolving cylinder while `turning`: towards `target` at `speed` degrees per second; on
    // arrival it stops and the next target is one `step` on, so each shot turns it a chamber.
    static void TurnCylinder(SceneObject* cylinder, Quat& target, bool& turning, const Vec3& step, float speed);

    // Where a shot at a character aims, set before its zap starts to move it; the parasite when it takes the
    // shot.
    virtual void AimAtCharacter(Character& target, bool parasite);
    // How long a parasite's host cannot be hit again once the parasite is shot.
    virtual float ParasiteInvulnerability() const { return kParasiteInvulnerableTime; }

    // Step 4 of the zap: where the character (or its parasite) is held while it jolts.
    ZapPose PrepareZap(Character& target);
    // One jolt: back to the jolt centre, then a random turn about the aim point.
    void SpinAt(const ZapPose& pose, const Vec3& axis, float degrees);
    // Turned about the world up through the aim point (the revolver's jolt).
    void TurnAboutUp(const ZapPose& pose, float degrees);
    // The death pose, from the end pose.
    void PlaceForDeath(Character& target, const ZapPose& pose, bool worldRotation = false);
    // The four jolts, the final layers, and the finish. Hooks let the era guns add their effects.
    Sequence ZapSequence(Character* targetPerson);
    virtual void OnZapBegin(Character& target, ZapPose& pose);
    virtual void OnJolt(Character& target, ZapPose& pose, int jolt, bool showInside);
    virtual void OnZapEnd(Character& target, ZapPose& pose);

    // The reference finish, with the gun's death animation; `resetPoof` puts the death puff back first.
    Sequence FinishCharacter(Character* targetPerson, Character::Anim deathAnim, bool resetPoof, bool quietNonFatal);
};

}  // namespace zv
