#pragma once

#include "platform/animation/AnimationCurve.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace zv {

// A body part that wobbles its scale while zapped, for bodies whose animator has no zap animation.
class ZapAltAnimation : public Component {
    ZV_COMPONENT(ZapAltAnimation)
public:
    // Range of the random scale factor drawn for each axis.
    Vec2 zapMultiplier{1.1f, 0.9f};
    // Range of one wobble's duration in seconds.
    Vec2 lerpRange{0.1f, 0.2f};
    // Blend over one wobble, from elapsed / duration; a straight line unless the designer sets one.
    AnimationCurve zapCurve = AnimationCurve::Linear(0, 0, 1, 1);
    bool animating = false;

    void OnDisable() override;

    // Starts wobbling unless already wobbling.
    void Animate();
    // The wobble ends after the one under way and the start scale comes back.
    void StopAnimate();
    // True from Animate until the start scale has been restored.
    bool Running() const { return running.IsRunning(); }

    static void DescribeFields(FieldTable<ZapAltAnimation>& t);

private:
    Sequence AnimateCR();
    SequenceHandle running;
    Vec3 startScale{1, 1, 1};
};

}  // namespace zv
