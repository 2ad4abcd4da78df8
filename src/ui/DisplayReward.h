#pragma once

#include "platform/animation/AnimationCurve.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "player/OverlayCameraSource.h"
#include "ui/SkinManager.h"

#include <map>
#include <string>
#include <vector>

namespace zv {

class BouncyNumberUpdate;
class Camera;
class Character;
class Reward;

// The showcase in which skins and prizes appear as live models over the interface, through its own overlay
// camera: the chest that opens after a won level, the offered skin rising on the victory stand with its
// glow and rays, the small scene that demonstrates it, the skin menu's stand, and the overlay gems.
// Its animations run in game time; callers wait the times it returns.
class DisplayReward : public Component, public OverlayCameraSource {
    ZV_COMPONENT(DisplayReward)
public:
    static constexpr const char* kChestSpeaker = "Chest";
    static constexpr float kChestGrowTime = 0.5f;
    static constexpr float kChestHoldTime = 0.5f;
    static constexpr float kLootSoundDelay = 1;

    Ref<Camera> overlayCamera;
    Ref<SceneObject> victorySkinStand;
    Ref<SceneObject> menuSkinStand;
    Ref<SceneObject> victorySkinParticles;
    Ref<SceneObject> victoryGlow;
    Ref<SceneObject> victoryGlowRays;
    Ref<SceneObject> menuGlow;
    Ref<SceneObject> menuGlowRays;
    Ref<SceneObject> victoryConfetti;
    Vec3 glowScaleVictory{10, 10, 10};
    Vec3 rayScaleVictory{0.6f, 0.6f, 0.6f};
    Vec3 glowScaleMenu{50, 50, 50};
    Vec3 rayScaleMenu{0.4f, 0.4f, 0.4f};
    // Shown at the start of a victory presentation only, told to go when the model is hidden.
    Ref<BouncyNumberUpdate> bouncyProgressNumber;
    float showRewardTime = 0.25f;
    float reactUnlockProgressTime = 2;
    // Indexed by skin type: the small scene that demonstrates that kind of skin, per stand.
    std::vector<Ref<SceneObject>> demoObjects_Menu = std::vector<Ref<SceneObject>>(SkinManager::kSkinTypeCount);
    std::vector<Ref<SceneObject>> demoObjects_Victory = std::vector<Ref<SceneObject>>(SkinManager::kSkinTypeCount);
    Ref<Character> demoGunTargetDummy_Menu;
    Ref<Character> demoGunTargetDummy_Victory;
    Ref<SceneObject> demoGunTargetDummyResetGO_Menu;
    Ref<SceneObject> chestParent;
    Ref<SceneObject> chestLid;
    AnimationCurve chestScaleCurve = AnimationCurve::Linear(0, 0, 1, 1);
    AnimationCurve chestRotation = AnimationCurve::Linear(0, 0, 1, 1);
    Vec3 chestOpenRotation{24, 0, 0};
    Vec3 lidOpenRotation{0, 0, 0};
    float chestOpenTime = 1.5f;
    Ref<SceneObject> chestParticles;
    Ref<SceneObject> tutorialGem;
    Ref<SceneObject> threeTutorialGems;
    Ref<SceneObject> threeTutorialGemsCollected;
    Ref<SceneObject> tutorialGemPowerup;

    // Run-time: the model on show, if any, and its behaviour.
    Ref<SceneObject> displayedReward;
    Ref<Reward> rewardScript;

    void Awake() override;
    // The gun models' target dummies must never count as people of the level.
    void CheckLoaded(ReadContext& ctx) const;

    Camera* OverlayCamera() const override { return overlayCamera.Get(); }
    void SetOverlayCamera(bool on);

    // Places the skin's display model on the victory or menu stand and scales it in; the scale-in time, or 0
    // (logged) for a skin without a display model. A model still on show is removed first.
    float ShowReward(bool victory, const SkinManager::Skin* showSkin, SkinManager::SkinType skinType);
    // Scales the model out and destroys it, with the stand's glow, rays and particles, and silences the model's
    // own sound loop; 0 with nothing on show.
    float HideReward(bool victory);
    // Celebrates (or not) the player's answer to an offer; the time the caller waits.
    float ReactToDecision(bool happyReaction, bool victory, SkinManager::SkinType skinType);
    void PreviewReward(bool demonstrate);
    Sequence DemoObjectsCR(bool show, SkinManager::SkinType skinType, bool victory);
    // The chest rises, speaks `message`, opens and shrinks away again.
    Sequence OpenChest(std::string message);
    void DisplayOverlayObject(const Ref<SceneObject>& objectToShow, bool show, bool ignoreCamera);

    static void DescribeFields(FieldTable<DisplayReward>& t);

private:
    // Scales `target` from `from` to `to` over showRewardTime; at the end deactivates it (hide) or destroys
    // it (destroyAtEnd).
    Sequence ScaleObject(Ref<SceneObject> target, Vec3 from, Vec3 to, bool deactivateAtEnd, bool destroyAtEnd);
    void ScaleIn(const Ref<SceneObject>& target, Vec3 fullScale);
    void ScaleOut(const Ref<SceneObject>& target, Vec3 fullScale);
    Sequence LootSound();

    // Silences what the model on show plays in a loop (a scanner's hum), leaving the level's loops alone.
    void StopModelLoops();
    Sequence HideOverlayObject(Ref<SceneObject> target, Vec3 fullScale, bool cameraOff);

    SequenceHandle modelScaling;
    Vec3 chestFullScale{1, 1, 1};
    // The victory dummy's pose as the stand was built: where it goes back to between shots.
    Vec3 victoryDummyPosition{0, 0, 0};
    Quat victoryDummyRotation{1, 0, 0, 0};
    Vec3 victoryDummyScale{1, 1, 1};
    std::map<const SceneObject*, Vec3> overlayFullScales;
};

}  // namespace zv
