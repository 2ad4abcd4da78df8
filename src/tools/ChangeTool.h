#pragma once

#include "platform/animation/AnimationCurve.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace zv {

class Gun;
class Scanner;

// The tool-change button: swaps scanner and gun with a short animation, puts the chosen skins into the level
// when switched on, grows the tools in and shrinks everything away when the view must be clear.
class ChangeTool : public Component {
    ZV_COMPONENT(ChangeTool)
public:
    static constexpr float kHideTime = 0.5f;

    struct Pose {
        Vec3 position{0, 0, 0};
        Quat rotation{1, 0, 0, 0};
        Vec3 scale{1, 1, 1};
    };

    float swapTime = 0.5f;
    AnimationCurve swapCurve = AnimationCurve::Linear(0, 0, 1, 1);
    Ref<SceneObject> wieldGunTransform;
    Ref<SceneObject> wieldScannerTransform;
    Vec3 toolChangeScale{1, 1, 1};
    Vec3 scannerTargetPos{0, 0, 0};
    Quat scannerTargetRot{1, 0, 0, 0};
    Vec3 scannerTargetScale{1, 1, 1};
    Vec3 gunTargetPos{0, 0, 0};
    Quat gunTargetRot{1, 0, 0, 0};
    Vec3 gunTargetScale{1, 1, 1};
    Ref<SceneObject> bouncyArrowPrompt;
    // Run-time: which tool the last swap brought out.
    bool scannerOut = false;

    void OnEnable() override;

    Sequence SwapTools(bool scanOut);
    void HideAll(float delay);
    void ShowArrowPrompt(bool show);
    bool Hiding() const { return hiding.IsRunning(); }

    // A tool's pose in the common parent's space.
    Pose WieldedPose(const Vec3& posOffset, const Vec3& rotOffset, const Vec3& scaleOffset, bool gun) const;
    Pose StowedPose(const Vec3& posOffset, const Vec3& rotOffset, const Vec3& scaleOffset) const;
    Pose GunWielded() const;
    Pose GunStowed() const;
    Pose ScannerWielded() const;
    Pose ScannerStowed() const;

    static void DescribeFields(FieldTable<ChangeTool>& t);

private:
    void SetUp();
    // Replaces a tool by the chosen skin's template when its skin number differs.
    void ApplyChosenSkins();
    void SetButtonHittable(bool hittable);
    Sequence GrowIn();
    Sequence Hide(float delay);

    SequenceHandle hiding;
    SequenceHandle growing;
    // Bumped by every hide, so a swap that outlives it leaves the poses alone.
    int hideGeneration = 0;
};

}  // namespace zv
