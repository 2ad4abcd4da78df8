/*
 * Moves the level's gun and scanner between the player's hand and an on-screen button by blending
 * local poses over time. Set-up places and turns the button, swaps in the chosen skins, shrinks
 * the tools to nothing and lets a swap sequence grow them into place; an action level shows the
 * gun alone and no button. Swapping, growing and hiding run as separate sequences over the same
 * objects, so a hide stops the growth and raises a shared generation number, which tells a running
 * swap to stop writing poses.
 */
#include "tools/ChangeTool.h"

#include "platform/data/Fields.h"
#include "platform/data/SceneLoader.h"
#include "platform/data/TemplateAsset.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/ScreenAnchor.h"
#include "player/CameraControl.h"
#include "player/PlayerInput.h"
#include "session/GameSession.h"
#include "session/Level.h"
#include "session/Skins.h"
#include "tools/Gun.h"
#include "tools/Scanner.h"

namespace zv {

namespace {

using SkinType = Skins::SkinType;

void Apply(SceneObject* o, const ChangeTool::Pose& pose) {
    if (!o) return;
    o->SetLocalPosition(pose.position);
    o->SetLocalRotation(pose.rotation);
    o->SetLocalScale(pose.scale);
}

ChangeTool::Pose Current(SceneObject* o) {
    if (!o) return {};
    return {o->LocalPosition(), o->LocalRotation(), o->LocalScale()};
}

// Only the rotation factor is clamped here; SwapTools passes a k already held within 0 to 1.
ChangeTool::Pose Blend(const ChangeTool::Pose& a, const ChangeTool::Pose& b, float k) {
    return {math::Lerp(a.position, b.position, k), math::Nlerp(a.rotation, b.rotation, math::Clamp01(k)),
            math::Lerp(a.scale, b.scale, k)};
}

// Replaces the level's tool by the chosen skin's template. The new copy must carry the tool component before
// the old one goes, so the level never loses its tool.
template <typename Tool>
void ReplaceTool(Ref<Tool>& slot, SkinType type, int chosen, SceneObject* fallbackParent) {
    Skins* skins = GameSession::Current().skinManager.Get();
    // A tool that already carries the chosen number is kept, so repeated set-up does not rebuild
    // it.
    if (!skins || (slot && slot->skinNo == chosen)) return;
    const char* kind = type == SkinType::Gun ? "gun" : "scanner";
    const AssetRef<TemplateAsset> asset = skins->CurrentSkinTemplate(type);
    if (!asset) {
        Log::Error("The chosen {0} skin {1} has no template; the level's {0} is kept", kind, chosen);
        return;
    }
    // The copy goes under the old tool's parent, because poses are written as local values and
    // would mean another place under a different one.
    SceneObject* parent = slot ? slot->Owner()->Parent() : fallbackParent;
    SceneObject* made = SceneLoader::Instantiate(*asset.Get(), parent);
    if (!made) {
        Log::Error("The {0} skin template {1} could not be made; the level's {0} is kept", kind, asset->Name());
        return;
    }
    Tool* tool = made->GetComponentInChildren<Tool>(true);
    if (!tool) {
        Log::Error("The {0} skin template {1} has no {2} component; the level's {0} is kept", kind, asset->Name(),
                   Tool::kTypeName);
        // Only the failed copy is removed; the slot still holds the old tool.
        Component::Destroy(made);
        return;
    }
    // The slot is the level's own reference, so assigning it hands the new tool to everyone who
    // reads the level.
    if (slot) Component::Destroy(slot->Owner());
    slot = tool;
}

}  // namespace

void ChangeTool::DescribeFields(FieldTable<ChangeTool>& t) {
    t.Add("swapTime", &ChangeTool::swapTime)
        .Add("swapCurve", &ChangeTool::swapCurve)
        .Add("wieldGunTransform", &ChangeTool::wieldGunTransform)
        .Add("wieldScannerTransform", &ChangeTool::wieldScannerTransform)
        .Add("toolChangeScale", &ChangeTool::toolChangeScale)
        .Add("bouncyArrowPrompt", &ChangeTool::bouncyArrowPrompt);
}

// Adds a tool's offsets to its hand anchor. The position offset is turned by the anchor's rotation
// but not scaled by it, while scales multiply: 2 with an offset of 0.5 gives 1. The anchor's local
// pose is used as it stands, so anchor and tool must share a parent frame.
ChangeTool::Pose ChangeTool::WieldedPose(const Vec3& posOffset, const Vec3& rotOffset, const Vec3& scaleOffset,
                                         bool gun) const {
    SceneObject* anchor = (gun ? wieldGunTransform : wieldScannerTransform).Get();
    const Pose a = Current(anchor);
    return {a.position + a.rotation * posOffset, a.rotation * math::Euler(rotOffset), a.scale * scaleOffset};
}

// Uses toolChangeScale, not the button's present scale, because the button may be at zero size or
// still growing when this is read.
ChangeTool::Pose ChangeTool::StowedPose(const Vec3& posOffset, const Vec3& rotOffset, const Vec3& scaleOffset) const {
    const Pose b = Current(Owner());
    return {b.position + b.rotation * posOffset, b.rotation * math::Euler(rotOffset), toolChangeScale * scaleOffset};
}

namespace {
Level* PlayedLevel() { return GameSession::Current().level.Get(); }
}  // namespace

// Without a level or a gun this gives a default pose, which Apply never uses since it skips a
// missing object.
ChangeTool::Pose ChangeTool::GunWielded() const {
    Gun* g = PlayedLevel() ? PlayedLevel()->levelGun.Get() : nullptr;
    return g ? WieldedPose(g->wieldPosOffset, g->wieldRotOffset, g->wieldScaleOffset, true) : Pose{};
}
ChangeTool::Pose ChangeTool::GunStowed() const {
    Gun* g = PlayedLevel() ? PlayedLevel()->levelGun.Get() : nullptr;
    return g ? StowedPose(g->stowPosOffset, g->stowRotOffset, g->stowScaleOffset) : Pose{};
}
ChangeTool::Pose ChangeTool::ScannerWielded() const {
    Scanner* s = PlayedLevel() ? PlayedLevel()->levelScanner.Get() : nullptr;
    return s ? WieldedPose(s->wieldPosOffset, s->wieldRotOffset, s->wieldScaleOffset, false) : Pose{};
}
ChangeTool::Pose ChangeTool::ScannerStowed() const {
    Scanner* s = PlayedLevel() ? PlayedLevel()->levelScanner.Get() : nullptr;
    return s ? StowedPose(s->stowPosOffset, s->stowRotOffset, s->stowScaleOffset) : Pose{};
}

void ChangeTool::OnEnable() { SetUp(); }

void ChangeTool::SetUp() {
    // Placed and switched on by the level's run; before a level is current there is nothing to set up.
    Level* level = PlayedLevel();
    if (!level) return;
    // The button is put at its screen corner first: the stowed tool's pose is taken from where it stands.
    if (auto* anchor = Owner()->GetComponent<ScreenAnchor>()) anchor->Place();
    if (CameraControl* active = GameSession::Current().ActiveCamera()) {
        // Falls back to the control's own object when it has no camera.
        SceneObject* cam = active->cam ? active->cam->Owner() : active->Owner();
        const Vec3 away = Owner()->Position() - cam->Position();
        // Points the button's forward axis along the line from the camera. A near-zero distance
        // has no direction, so the old rotation stays. This must come before StowedPose, which
        // reads the button's rotation.
        if (glm::length(away) > 1e-6f) Owner()->SetRotation(math::LookRotation(away, Axis::Up));
    }
    // Runs before the gun and scanner are looked up below, since it may destroy the old ones and
    // fill the slots anew.
    ApplyChosenSkins();
    SceneObject* gun = level->levelGun ? level->levelGun->Owner() : nullptr;
    SceneObject* scanner = level->levelScanner ? level->levelScanner->Owner() : nullptr;
    if (level->isActionLevel) {
        if (scanner) scanner->SetActive(false);
        if (gun) {
            gun->SetActive(true);
            Pose p = GunWielded();
            // The gun starts in its final place with no size; SwapTools takes that as its start,
            // so it grows in the hand instead of flying there.
            p.scale = Vec3(0);
            Apply(gun, p);
        }
        Owner()->SetLocalScale(Vec3(0));
        SetButtonHittable(false);
        StartSequence(SwapTools(false));
        return;
    }
    if (scanner) scanner->SetActive(true);
    if (gun) gun->SetActive(true);
    Pose s = ScannerWielded();
    s.scale = Vec3(0);
    Apply(scanner, s);
    Pose g = GunStowed();
    // Same start for both tools: the scanner grows in the hand, the gun on the button.
    g.scale = Vec3(0);
    Apply(gun, g);
    SetButtonHittable(true);
    StartSequence(SwapTools(true));
    // Kept so that Hide can stop it.
    growing = StartSequence(GrowIn());
}

void ChangeTool::ApplyChosenSkins() {
    Skins* skins = GameSession::Current().skinManager.Get();
    Level* level = GameSession::Current().level.Get();
    if (!skins || !level) return;
    ReplaceTool(level->levelGun, SkinType::Gun, skins->ChosenSkin(SkinType::Gun), Owner()->Parent());
    ReplaceTool(level->levelScanner, SkinType::Scanner, skins->ChosenSkin(SkinType::Scanner), Owner()->Parent());
}

void ChangeTool::SetButtonHittable(bool hittable) {
    for (Collider* c : Owner()->GetComponents<Collider>()) c->SetEnabled(hittable);
}

Sequence ChangeTool::GrowIn() {
    SceneObject* self = Owner();
    float elapsed = 0;
    while (elapsed < swapTime) {
        elapsed += Time::DeltaTime();
        self->SetLocalScale(math::Lerp(Vec3(0), toolChangeScale, elapsed / swapTime));
        co_await Wait::NextFrame();
    }
    self->SetLocalScale(toolChangeScale);
}

// Blends both tools from where they are now to their new places; true puts the scanner in the hand
// and the gun on the button, false the reverse.
Sequence ChangeTool::SwapTools(bool scanOut) {
    Level* level = PlayedLevel();
    Ref<Gun> gunRef = level ? level->levelGun : Ref<Gun>();
    Ref<Scanner> scannerRef = level ? level->levelScanner : Ref<Scanner>();
    const bool action = level && level->isActionLevel;
    // Remembered so each frame can tell whether a hide has begun since this swap started.
    const int generation = hideGeneration;
    SceneObject* gunObject = gunRef ? gunRef->Owner() : nullptr;
    SceneObject* scannerObject = scannerRef ? scannerRef->Owner() : nullptr;
    const Pose gunStart = Current(gunObject);
    const Pose scannerStart = Current(scannerObject);
    // In an action level the target stays equal to the start, so the scanner does not move.
    Pose scannerTarget = scannerStart;
    Pose gunTarget;
    if (scanOut) {
        if (!action) scannerTarget = ScannerWielded();
        gunTarget = GunStowed();
    } else {
        // Ends scanner control as the scanner leaves the hand. The start poses were taken above,
        // so a listener that moves the scanner does not shift the blend's start.
        PlayerInput::OnScannerControl.Raise(false, Vec3(0));
        if (!action) scannerTarget = ScannerStowed();
        gunTarget = GunWielded();
    }
    const Ref<ChangeTool> self(this);
    float elapsed = 0;
    while (elapsed < swapTime) {
        elapsed += Time::DeltaTime();
        // The last frame can overshoot, such as 0.6 of 0.5 seconds giving 1.2, so the curve's
        // result is clamped.
        const float k = math::Clamp01(swapCurve.Evaluate(elapsed / swapTime));
        // A hide begun since leaves the tools to it.
        if (generation == hideGeneration) {
            // Tested every frame, as a tool may be destroyed while the sequence waits.
            if (gunRef) Apply(gunRef->Owner(), Blend(gunStart, gunTarget, k));
            if (scannerRef) Apply(scannerRef->Owner(), Blend(scannerStart, scannerTarget, k));
        }
        co_await Wait::NextFrame();
    }
    // Happens even when a hide has taken over: the hide owns the poses, not which tool is wielded.
    if (gunRef) gunRef->Wield(!scanOut);
    if (generation == hideGeneration) {
        // Sets the exact target, whatever value the curve ended on.
        if (gunRef) Apply(gunRef->Owner(), gunTarget);
        if (scannerRef) Apply(scannerRef->Owner(), scannerTarget);
    }
    // Written last, so during a swap it still tells the state before it.
    scannerOut = scanOut;
}

void ChangeTool::HideAll(float delay) {
    if (!Owner()->ActiveInHierarchy()) return;
    hiding = StartSequence(Hide(delay));
}

void ChangeTool::ShowArrowPrompt(bool show) {
    if (bouncyArrowPrompt) bouncyArrowPrompt->SetActive(show);
}

Sequence ChangeTool::Hide(float delay) {
    // The wait comes before the generation changes, so swaps carry on normally during the delay.
    if (delay > 0) co_await Wait::Seconds(delay);
    // A swap begun at generation 0 now compares 0 with 1 and leaves the scales to this sequence.
    ++hideGeneration;
    // Otherwise GrowIn would keep enlarging the button against the shrinking below.
    growing.Stop();
    Level* level = PlayedLevel();
    Ref<SceneObject> gun = level && level->levelGun ? level->levelGun->Owner() : nullptr;
    Ref<SceneObject> scanner = level && level->levelScanner ? level->levelScanner->Owner() : nullptr;
    SceneObject* self = Owner();
    // Shrinks from the present sizes, so a hide that interrupts growth does not jump to full size
    // first.
    const Vec3 buttonScale = self->LocalScale();
    const Vec3 gunScale = gun ? gun->LocalScale() : Vec3(0);
    const Vec3 scannerScale = scanner ? scanner->LocalScale() : Vec3(0);
    ShowArrowPrompt(false);
    if (scanner) {
        // Listeners may move the scanner when control ends, so its pose is saved and put back, and
        // it shrinks where it stood.
        const Vec3 at = scanner->Position();
        const Quat facing = scanner->Rotation();
        PlayerInput::OnScannerControl.Raise(false, Vec3(0));
        // Tested again because a listener may have destroyed it.
        if (scanner) scanner->SetPositionAndRotation(at, facing);
    } else {
        PlayerInput::OnScannerControl.Raise(false, Vec3(0));
    }
    float elapsed = 0;
    while (elapsed < kHideTime) {
        elapsed += Time::DeltaTime();
        // Falls from 1 to 0: after a quarter of kHideTime, 0.75 of each starting scale is left.
        const float k = 1 - math::Clamp01(elapsed / kHideTime);
        self->SetLocalScale(buttonScale * k);
        if (gun) gun->SetLocalScale(gunScale * k);
        if (scanner) scanner->SetLocalScale(scannerScale * k);
        co_await Wait::NextFrame();
    }
    self->SetLocalScale(Vec3(0));
    if (gun) gun->SetLocalScale(Vec3(0));
    if (scanner) scanner->SetLocalScale(Vec3(0));
    // From here HideAll returns at once, as the button is inactive. The gun and scanner are left
    // active at zero size.
    self->SetActive(false);
}

}  // namespace zv
