#include "platform/animation/Tween.h"

#include <cmath>

namespace zv::tween {

float Progress(float elapsed, float duration) {
    if (!(duration > 0.0f)) return 1.0f;
    float p = elapsed / duration;
    // NaN elapsed reads as not started rather than leaking into positions.
    return std::isnan(p) ? 0.0f : math::Clamp01(p);
}

float Weight(const AnimationCurve& curve, float elapsed, float duration) {
    float w = curve.Evaluate(Progress(elapsed, duration));
    return std::isnan(w) ? 0.0f : math::Clamp01(w);
}

float Blend(float a, float b, const AnimationCurve& curve, float elapsed, float duration) {
    float w = Weight(curve, elapsed, duration);
    return a * (1 - w) + b * w;
}

Vec3 Blend(const Vec3& a, const Vec3& b, const AnimationCurve& curve, float elapsed, float duration) {
    float w = Weight(curve, elapsed, duration);
    return a * (1 - w) + b * w;
}

Quat Blend(const Quat& a, const Quat& b, const AnimationCurve& curve, float elapsed, float duration) {
    float w = Weight(curve, elapsed, duration);
    // Slerp may hand back -b at the end when taking the short way; return the caller's own values there.
    if (w <= 0.0f) return a;
    if (w >= 1.0f) return b;
    return glm::normalize(glm::slerp(a, b, w));
}

}  // namespace zv::tween
