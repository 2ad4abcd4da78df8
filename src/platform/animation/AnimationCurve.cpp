#include "platform/animation/AnimationCurve.h"

#include "platform/engine/Math.h"

#include <algorithm>
#include <cmath>

namespace zv {
namespace {

float WrapTime(float time, float start, float length, AnimationCurve::WrapMode mode) {
    // Keys that all share one time have nothing to repeat.
    if (!(length > 0.0f)) return time;
    switch (mode) {
        case AnimationCurve::WrapMode::Loop:
            return start + math::Repeat(time - start, length);
        case AnimationCurve::WrapMode::PingPong: {
            float r = math::Repeat(time - start, length * 2.0f);
            return start + length - std::fabs(r - length);
        }
        case AnimationCurve::WrapMode::Clamp:
            break;
    }
    return time;
}

bool KeyBefore(const AnimationCurve::Keyframe& a, const AnimationCurve::Keyframe& b) { return a.time < b.time; }

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keysIn) : keys(std::move(keysIn)) { SortKeys(); }

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve({{timeStart, valueStart, 0, 0}});
    float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve({{timeStart, valueStart, slope, slope}, {timeEnd, valueEnd, slope, slope}});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return EaseInOut(timeStart, value, timeEnd, value);
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve({{timeStart, valueStart, 0, 0}});
    return AnimationCurve({{timeStart, valueStart, 0, 0}, {timeEnd, valueEnd, 0, 0}});
}

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0.0f;
    const Keyframe& first = keys.front();
    const Keyframe& last = keys.back();
    if (keys.size() == 1 || std::isnan(time)) return first.value;

    float length = last.time - first.time;
    if (time < first.time)
        time = WrapTime(time, first.time, length, preWrapMode);
    else if (time > last.time)
        time = WrapTime(time, first.time, length, postWrapMode);
    // Wrapping an infinite time yields NaN; treat it as clamped rather than poisoning the caller.
    if (!(time > first.time)) return first.value;
    if (!(time < last.time)) return last.value;

    // The segment whose left key is the last one at or before `time`; its right key is strictly later,
    // so the interval is never zero even with keys sharing a time.
    auto right =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& k0 = *(right - 1);
    const Keyframe& k1 = *right;
    if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;

    float dt = k1.time - k0.time;
    float s = (time - k0.time) / dt;
    float s2 = s * s;
    float s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1;
    float h10 = s3 - 2 * s2 + s;
    float h01 = -2 * s3 + 3 * s2;
    float h11 = s3 - s2;
    return h00 * k0.value + h10 * k0.outTangent * dt + h01 * k1.value + h11 * k1.inTangent * dt;
}

int AnimationCurve::AddKey(const Keyframe& key) {
    auto at = std::upper_bound(keys.begin(), keys.end(), key, KeyBefore);
    // begin() must be read after the insert, which may reallocate.
    auto inserted = keys.insert(at, key);
    return static_cast<int>(inserted - keys.begin());
}

void AnimationCurve::SortKeys() { std::stable_sort(keys.begin(), keys.end(), KeyBefore); }

}  // namespace zv
