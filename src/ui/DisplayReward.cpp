/*
 * Presents reward models, the prize chest and overlay objects by scaling them between zero and
 * full size over several frames. ShowReward creates a skin's model and wires up its Reward script,
 * PreviewReward and ReactToDecision act on what is on show, and HideReward lets go of it while a
 * sequence shrinks and destroys it. displayedReward and rewardScript carry the state between these
 * calls. The chest and the overlay objects have their full sizes recorded beforehand, because
 * their own scales are driven to zero.
 */
#include "ui/DisplayReward.h"

#include "audio/AudioManager.h"
#include "characters/Character.h"
#include "platform/data/Fields.h"
#include "platform/data/SceneLoader.h"
#include "platform/data/TemplateAsset.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/services/Services.h"
#include "platform/ui/Text.h"
#include "tools/Scanner.h"
#include "ui/BouncyNumberUpdate.h"
#include "ui/Reward.h"
#include "ui/RewardGun.h"
#include "ui/RewardScanner.h"
#include "ui/UIControl.h"

namespace zv {

void DisplayReward::DescribeFields(FieldTable<DisplayReward>& t) {
    t.Add("overlayCamera", &DisplayReward::overlayCamera)
        .Add("victorySkinStand", &DisplayReward::victorySkinStand)
        .Add("menuSkinStand", &DisplayReward::menuSkinStand)
        .Add("victorySkinParticles", &DisplayReward::victorySkinParticles)
        .Add("victoryGlow", &DisplayReward::victoryGlow)
        .Add("victoryGlowRays", &DisplayReward::victoryGlowRays)
        .Add("menuGlow", &DisplayReward::menuGlow)
        .Add("menuGlowRays", &DisplayReward::menuGlowRays)
        .Add("victoryConfetti", &DisplayReward::victoryConfetti)
        .Add("glowScaleVictory", &DisplayReward::glowScaleVictory)
        .Add("rayScaleVictory", &DisplayReward::rayScaleVictory)
        .Add("glowScaleMenu", &DisplayReward::glowScaleMenu)
        .Add("rayScaleMenu", &DisplayReward::rayScaleMenu)
        .Add("bouncyProgressNumber", &DisplayReward::bouncyProgressNumber)
        .Add("showRewardTime", &DisplayReward::showRewardTime)
        .Add("reactUnlockProgressTime", &DisplayReward::reactUnlockProgressTime)
        .Add("demoObjects_Menu", &DisplayReward::demoObjects_Menu)
        .Add("demoObjects_Victory", &DisplayReward::demoObjects_Victory)
        .Add("demoGunTargetDummy_Menu", &DisplayReward::demoGunTargetDummy_Menu)
        .Add("demoGunTargetDummy_Victory", &DisplayReward::demoGunTargetDummy_Victory)
        .Add("demoGunTargetDummyResetGO_Menu", &DisplayReward::demoGunTargetDummyResetGO_Menu)
        .Add("chestParent", &DisplayReward::chestParent)
        .Add("chestLid", &DisplayReward::chestLid)
        .Add("chestScaleCurve", &DisplayReward::chestScaleCurve)
        .Add("chestRotation", &DisplayReward::chestRotation)
        .Add("chestOpenRotation", &DisplayReward::chestOpenRotation)
        .Add("lidOpenRotation", &DisplayReward::lidOpenRotation)
        .Add("chestOpenTime", &DisplayReward::chestOpenTime)
        .Add("chestParticles", &DisplayReward::chestParticles)
        .Add("tutorialGem", &DisplayReward::tutorialGem)
        .Add("threeTutorialGems", &DisplayReward::threeTutorialGems)
        .Add("threeTutorialGemsCollected", &DisplayReward::threeTutorialGemsCollected)
        .Add("tutorialGemPowerup", &DisplayReward::tutorialGemPowerup);
}

void DisplayReward::Awake() {
    // The chest's designer scale is its full size; it rests at zero between presentations.
    if (chestParent) chestFullScale = chestParent->LocalScale();
    // Records the pose now, before a gun preview can move the dummy; ShowReward hands it to the
    // gun model as the pose to return to.
    if (SceneObject* dummy = demoGunTargetDummy_Victory ? demoGunTargetDummy_Victory->Owner() : nullptr) {
        victoryDummyPosition = dummy->LocalPosition();
        victoryDummyRotation = dummy->LocalRotation();
        victoryDummyScale = dummy->LocalScale();
    }
}

void DisplayReward::CheckLoaded(ReadContext& ctx) const {
    const std::pair<const char*, const Ref<Character>*> dummies[] = {
        {"demoGunTargetDummy_Menu", &demoGunTargetDummy_Menu},
        {"demoGunTargetDummy_Victory", &demoGunTargetDummy_Victory}};
    for (const auto& [field, dummy] : dummies) {
        // An unset dummy is allowed, as ShowReward copes without one.
        if (!*dummy || (*dummy)->alwaysInvulnerable) continue;
        FieldPathScope at(ctx, field);
        ctx.Error("a gun model fires at this dummy: it must be alwaysInvulnerable, or a preview would fail the level");
    }
}

void DisplayReward::SetOverlayCamera(bool on) {
    // Switches the camera's whole object, so whatever sits on or under it goes on and off too.
    if (overlayCamera) overlayCamera->Owner()->SetActive(on);
}

// The Ref and the vectors are taken by value because the sequence outlives the call that started
// it.
Sequence DisplayReward::ScaleObject(Ref<SceneObject> target, Vec3 from, Vec3 to, bool deactivateAtEnd,
                                    bool destroyAtEnd) {
    float elapsed = 0;
    // The target is tested again after each wait, since it may be destroyed between frames.
    while (target) {
        // A zero or negative showRewardTime finishes on the first pass instead of dividing by
        // zero. With 0.25 seconds, 0.1 elapsed gives t = 0.4, so a glow growing from 0 to 10
        // stands at 4. The clamp makes the last step land exactly on the end scale.
        const float t = showRewardTime > 0 ? math::Clamp01(elapsed / showRewardTime) : 1.0f;
        target->SetLocalScale(math::Lerp(from, to, t));
        if (t >= 1) break;
        co_await Wait::NextFrame();
        elapsed += Time::DeltaTime();
    }
    if (!target) co_return;
    // Destroying wins if both flags are set.
    if (destroyAtEnd)
        Destroy(target.Get());
    else if (deactivateAtEnd)
        target->SetActive(false);
}

void DisplayReward::ScaleIn(const Ref<SceneObject>& target, Vec3 fullScale) {
    if (!target) return;
    // Zeroed before activation, so the object is not drawn at its old size for a frame.
    target->SetLocalScale(Vec3(0));
    target->SetActive(true);
    StartSequence(ScaleObject(target, Vec3(0), fullScale, false, false));
}

void DisplayReward::ScaleOut(const Ref<SceneObject>& target, Vec3 fullScale) {
    // An object already hidden is left alone; starting the sequence would set it back to full
    // scale first.
    if (!target || !target->ActiveSelf()) return;
    StartSequence(ScaleObject(target, fullScale, Vec3(0), true, false));
}

// Builds the model in a fixed order: the old one goes, the new one is placed and its script set
// up, and its scale is zeroed last for the scale-in. A return of 0 means nothing new is on show;
// if the template itself fails to instantiate, the previous model is already gone by then.
float DisplayReward::ShowReward(bool victory, const SkinManager::Skin* showSkin, SkinManager::SkinType skinType) {
    const TemplateAsset* model = showSkin ? showSkin->unlockTemplate.Get() : nullptr;
    if (Log::WarningIf(!model, "no skin found")) return 0;
    // One model at a time: one a caller forgot to hide would stay on the stand for good.
    if (displayedReward) {
        // Comes before the fields are cleared, because it finds the scanner through rewardScript.
        StopModelLoops();
        Destroy(displayedReward.Get());
        displayedReward = nullptr;
        rewardScript = nullptr;
    }
    SceneObject* stand = victory ? victorySkinStand.Get() : menuSkinStand.Get();
    // Without a stand the model hangs under this component's own object.
    if (!stand) stand = Owner();
    SceneObject* made = SceneLoader::Instantiate(*model, stand);
    if (Log::WarningIf(!made, "no skin found")) return 0;
    displayedReward = made;
    // May be empty for a model without a Reward script; the model still scales in, but previews do
    // nothing.
    rewardScript = made->GetComponent<Reward>();
    if (Reward* reward = rewardScript.Get()) {
        reward->InitReward(victory);
        if (auto* scanner = dynamic_cast<RewardScanner*>(reward)) scanner->viewCamera = overlayCamera;
        if (skinType == SkinManager::SkinType::Gun) {
            // Each stand has its own dummy. The victory dummy returns to the pose recorded in
            // Awake, while the menu dummy takes its rest pose from a separate marker object.
            // Without the marker, no rest pose is set.
            reward->targetDummy = victory ? demoGunTargetDummy_Victory : demoGunTargetDummy_Menu;
            if (auto* gun = dynamic_cast<RewardGun*>(reward)) {
                if (victory && demoGunTargetDummy_Victory)
                    gun->SetDummyRest(victoryDummyPosition, victoryDummyRotation, victoryDummyScale);
                else if (!victory && demoGunTargetDummyResetGO_Menu)
                    gun->SetDummyRest(demoGunTargetDummyResetGO_Menu->LocalPosition(),
                                      demoGunTargetDummyResetGO_Menu->LocalRotation(),
                                      demoGunTargetDummyResetGO_Menu->LocalScale());
            }
        }
    }
    if (victory && victorySkinParticles) {
        // The engine copies templates, not scene objects: the stand's particles are replayed instead.
        victorySkinParticles->SetActive(false);
        victorySkinParticles->SetActive(true);
    }
    if (victory && bouncyProgressNumber) {
        bouncyProgressNumber->Owner()->SetLocalScale(Vec3(0));
        bouncyProgressNumber->Owner()->SetActive(true);
    }
    // Read before the scale is zeroed, since this is the size the model must grow to.
    const Vec3 full = made->LocalScale();
    made->SetLocalScale(Vec3(0));
    StopSequence(modelScaling);
    modelScaling = StartSequence(ScaleObject(displayedReward, Vec3(0), full, false, false));
    return showRewardTime;
}

void DisplayReward::StopModelLoops() {
    // The cast yields null for an empty script as well as for another kind of reward, so this can
    // be called with no model on show.
    auto* scanner = dynamic_cast<RewardScanner*>(rewardScript.Get());
    if (scanner && scanner->scannerScript && scanner->scannerScript->screenOn)
        scanner->scannerScript->ScannerLoopSFX(false);
}

float DisplayReward::HideReward(bool victory) {
    if (!displayedReward) return 0;
    // Needs rewardScript, so it runs before that field is cleared below.
    StopModelLoops();
    StopSequence(modelScaling);
    // From wherever the scale-in got to, so a quick hide does not jump to full size first.
    modelScaling = StartSequence(ScaleObject(displayedReward, displayedReward->LocalScale(), Vec3(0), false, true));
    // The sequence holds its own Ref, so the fields can be emptied at once. A second call then
    // returns 0, and PreviewReward has nothing to act on during the shrink.
    displayedReward = nullptr;
    rewardScript = nullptr;
    ScaleOut(victory ? victoryGlow : menuGlow, victory ? glowScaleVictory : glowScaleMenu);
    ScaleOut(victory ? victoryGlowRays : menuGlowRays, victory ? rayScaleVictory : rayScaleMenu);
    if (victory && victorySkinParticles) victorySkinParticles->SetActive(false);
    if (bouncyProgressNumber) bouncyProgressNumber->ShowNumber(false);
    if (victoryConfetti) victoryConfetti->SetActive(false);
    return showRewardTime;
}

// A happy answer brings confetti and rays, an unhappy one takes the rays away. On the victory
// stand either answer also shrinks the demonstration scene and ends the model's preview. The
// returned wait is reactUnlockProgressTime, not the shorter scale time.
float DisplayReward::ReactToDecision(bool happyReaction, bool victory, SkinManager::SkinType skinType) {
    if (happyReaction) {
        if (victoryConfetti) victoryConfetti->SetActive(true);
        if (victory) ScaleIn(victoryGlow, glowScaleVictory);
    }
    const Ref<SceneObject>& rays = victory ? victoryGlowRays : menuGlowRays;
    const Vec3 rayScale = victory ? rayScaleVictory : rayScaleMenu;
    if (happyReaction)
        ScaleIn(rays, rayScale);
    else
        ScaleOut(rays, rayScale);
    if (victory) {
        StartSequence(DemoObjectsCR(false, skinType, true));
        PreviewReward(false);
    } else {
        ScaleIn(menuGlow, glowScaleMenu);
    }
    return reactUnlockProgressTime;
}

void DisplayReward::PreviewReward(bool demonstrate) {
    if (Reward* reward = rewardScript.Get()) reward->Preview(demonstrate);
}

Sequence DisplayReward::DemoObjectsCR(bool show, SkinManager::SkinType skinType, bool victory) {
    const auto& demos = victory ? demoObjects_Victory : demoObjects_Menu;
    // A negative type would turn into a huge index, so the single bound check covers both ends. A
    // list shorter than the type, or an empty entry, means there is no demonstration and the
    // sequence ends at once.
    const size_t index = static_cast<size_t>(skinType);
    if (index >= demos.size() || !demos[index]) co_return;
    Ref<SceneObject> demo = demos[index];
    demo->SetActive(true);
    // Showing runs from 0 to 1 and leaves the scene active; hiding runs from 1 to 0 and
    // deactivates it. Awaiting the scaling lets a caller wait for the whole change.
    co_await ScaleObject(demo, Vec3(show ? 0.0f : 1.0f), Vec3(show ? 1.0f : 0.0f), !show, false);
}

Sequence DisplayReward::LootSound() {
    // Runs beside the opening instead of holding it up: with the default 1.5 second opening, the
    // sound and the tap come two thirds of the way through.
    co_await Wait::Seconds(kLootSoundDelay);
    if (AudioManager* audio = AudioManager::inst.Get()) AudioManager::PlaySingleSound(audio->openLootBoxSFX, 0);
    Services::Haptics().Play(HapticsService::Effect::HeavyTap);
}

// Runs the chest through its stages in turn: panel in, message, growth, opening, hold, panel out,
// shrink. The message is a copy because it is used after several waits, when the caller's string
// may be gone.
Sequence DisplayReward::OpenChest(std::string message) {
    UIControl* ui = UIControl::inst.Get();
    if (ui && ui->talkNameText) ui->talkNameText->SetText(kChestSpeaker);
    const float panelTime = ui ? UIControl::ShowUIElement(ui->alienKingUI) : 0;
    // This wait counts real seconds, unlike the chest's own animation, which adds up game time.
    if (panelTime > 0) co_await Wait::RealSeconds(panelTime);
    // Looked up again after each wait, because the interface may have gone in the meantime.
    ui = UIControl::inst.Get();
    // The talk text is blanked for one frame before it is given the message.
    if (ui && ui->alienKingTalkText) ui->alienKingTalkText->SpeakNewText(UITalkText::blankSpeech);
    co_await Wait::NextFrame();
    ui = UIControl::inst.Get();
    if (ui && ui->alienKingTalkText) ui->alienKingTalkText->SpeakNewText(message);

    Ref<SceneObject> chest = chestParent;
    Ref<SceneObject> lid = chestLid;
    if (chest) chest->SetActive(true);
    if (victorySkinParticles) victorySkinParticles->SetActive(true);

    // Grows at twice the elapsed time, so 0.25 seconds gives half size and 0.5 gives full size.
    // The exit test follows the write, so the final size is applied before leaving, and the step
    // is added after the wait so that it uses the new frame's time.
    for (float elapsed = 0;; elapsed += Time::DeltaTime()) {
        const float f = math::Clamp01(2 * elapsed);
        if (chest) chest->SetLocalScale(chestFullScale * f);
        if (f >= 1) break;
        co_await Wait::NextFrame();
    }

    // Sampled once, before the loop: blending from the current rotation each frame would compound
    // the turn.
    const Quat chestStart = chest ? chest->LocalRotation() : math::Identity();
    const Quat lidStart = lid ? lid->LocalRotation() : math::Identity();
    const Quat chestTarget = math::Euler(chestOpenRotation);
    const Quat lidTarget = math::Euler(lidOpenRotation);
    if (chestParticles) chestParticles->SetActive(true);
    StartSequence(LootSound());

    for (float elapsed = 0;; elapsed += Time::DeltaTime()) {
        // An opening time of zero or less jumps straight to the open pose.
        const float u = chestOpenTime > 0 ? math::Clamp01(elapsed / chestOpenTime) : 1.0f;
        const float turn = chestRotation.Evaluate(u);
        if (chest) {
            // The curve multiplies the full size, so one that starts and ends at 1 joins the
            // growth before it and the shrink after it without a jump.
            chest->SetLocalScale(chestFullScale * chestScaleCurve.Evaluate(u));
            chest->SetLocalRotation(math::Slerp(chestStart, chestTarget, turn));
        }
        if (lid) lid->SetLocalRotation(math::Slerp(lidStart, lidTarget, turn));
        if (u >= 1) break;
        co_await Wait::NextFrame();
    }

    co_await Wait::Seconds(kChestHoldTime);
    if (UIControl* panel = UIControl::inst.Get()) UIControl::HideUIElement(panel->alienKingUI);

    for (float elapsed = 0;; elapsed += Time::DeltaTime()) {
        const float f = math::Clamp01(2 * elapsed);
        // Ends at zero scale with the object still active; the next opening grows it again from
        // there.
        if (chest) chest->SetLocalScale(chestFullScale * (1 - f));
        if (f >= 1) break;
        co_await Wait::NextFrame();
    }
    if (chestParticles) chestParticles->SetActive(false);
}

void DisplayReward::DisplayOverlayObject(const Ref<SceneObject>& objectToShow, bool show, bool ignoreCamera) {
    if (show) {
        // Done before the null check, so a call without an object still turns the camera on.
        if (!ignoreCamera) SetOverlayCamera(true);
        if (!objectToShow) return;
        // The designer scale is the full one, recorded the first time the object comes up.
        const Vec3 full = overlayFullScales.try_emplace(objectToShow.Get(), objectToShow->LocalScale()).first->second;
        ScaleIn(objectToShow, full);
        return;
    }
    // While the object shrinks, the camera has to stay on for it to be seen, so HideOverlayObject
    // switches it off afterwards. With nothing to shrink, the camera goes off at once.
    if (objectToShow && objectToShow->ActiveSelf()) {
        // An object that was activated elsewhere has no recorded scale and falls back to 1.
        const auto it = overlayFullScales.find(objectToShow.Get());
        StartSequence(
            HideOverlayObject(objectToShow, it != overlayFullScales.end() ? it->second : Vec3(1), !ignoreCamera));
    } else if (!ignoreCamera) {
        SetOverlayCamera(false);
    }
}

Sequence DisplayReward::HideOverlayObject(Ref<SceneObject> target, Vec3 fullScale, bool cameraOff) {
    // Starts from the current scale, so hiding an object that has not fully grown does not make it
    // jump.
    co_await ScaleObject(target, target->LocalScale(), Vec3(0), true, false);
    // The object is inactive by now, so it regains its full size unseen and is not left at zero
    // for whoever activates it next.
    if (target) target->SetLocalScale(fullScale);
    if (cameraOff) SetOverlayCamera(false);
}

}  // namespace zv
