#pragma once

#include "platform/animation/AnimationCurve.h"
#include "platform/engine/Math.h"

// Timed blends: elapsed time over a duration, optionally shaped by a designer-set curve. Per-frame moves
// towards a target are in zv::math.
namespace zv::tween {

// elapsed / duration clamped to 0..1; a duration of 0 or less is already complete.
float Progress(float elapsed, float duration);

// The curve's value at the progress, clamped to 0..1 so an overshooting curve cannot push past the ends.
float Weight(const AnimationCurve& curve, float elapsed, float duration);

// Exactly `a` at weight 0 and exactly `b` at weight 1, so arrival checks pass at the end of a blend.
float Blend(float a, float b, const AnimationCurve& curve, float elapsed, float duration);
Vec3 Blend(const Vec3& a, const Vec3& b, const AnimationCurve& curve, float elapsed, float duration);
// Spherical, along the shorter arc.
Quat Blend(const Quat& a, const Quat& b, const AnimationCurve& curve, float elapsed, float duration);

// The clock of one blend, for code that advances it frame by frame.
struct Timer {
    float elapsed = 0;
    float duration = 0;

    void Restart(float newDuration) {
        elapsed = 0;
        duration = newDuration;
    }
    void Tick(float deltaTime) { elapsed += deltaTime; }
    float Progress() const { return tween::Progress(elapsed, duration); }
    bool Done() const { return Progress() >= 1.0f; }
};

}  // namespace zv::tween
