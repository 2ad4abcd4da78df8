#pragma once

#include <vector>

namespace zv {

// A float over time, shaped by cubic Hermite keys the way designers author them in mainstream engines.
class AnimationCurve {
public:
    // How a time before the first key or after the last one maps back onto the keys.
    enum class WrapMode { Clamp, Loop, PingPong };

    // Tangents are slopes (value per second). An infinite tangent on either side of a segment holds the
    // left key's value across it.
    struct Keyframe {
        float time = 0;
        float value = 0;
        float inTangent = 0;
        float outTangent = 0;
    };

    // Kept sorted by time. A loader may fill it directly; call SortKeys afterwards if the order is not known.
    std::vector<Keyframe> keys;
    WrapMode preWrapMode = WrapMode::Clamp;
    WrapMode postWrapMode = WrapMode::Clamp;

    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // Straight line; both keys carry the slope as their tangents. Equal times give a single key.
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);
    // Flat tangents at both ends: a smooth start and stop.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

    // 0 with no keys, the key's value with one.
    float Evaluate(float time) const;

    // Inserts after any key at the same time, so the order of equal-time keys is the order they were added.
    // Returns the new key's index.
    int AddKey(const Keyframe& key);
    // Stable, so keys at the same time keep their relative order (a jump in value stays a jump).
    void SortKeys();
};

}  // namespace zv
