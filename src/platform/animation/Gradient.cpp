#include "platform/animation/Gradient.h"

#include <algorithm>
#include <cmath>

namespace zv {
namespace {

struct Channels {
    float v[3];
};

Channels Read(const Gradient::ColorKey& k) { return {{k.color.r, k.color.g, k.color.b}}; }
Channels Read(const Gradient::AlphaKey& k) { return {{k.alpha, 0, 0}}; }

// Both key kinds are evaluated alike; only what a key holds differs.
template <typename Key>
Channels Sample(const std::vector<Key>& keys, float time, Gradient::Mode mode) {
    // First key at or after the time: the Fixed answer, and the right end of the Blend segment.
    auto right = std::lower_bound(keys.begin(), keys.end(), time, [](const Key& k, float t) { return k.time < t; });
    if (right == keys.end()) return Read(keys.back());
    if (right == keys.begin() || mode == Gradient::Mode::Fixed) return Read(*right);

    // The left key is strictly earlier than the time, so the interval is positive.
    const Key& k0 = *(right - 1);
    const Key& k1 = *right;
    float s = (time - k0.time) / (k1.time - k0.time);
    Channels a = Read(k0), b = Read(k1), out{};
    for (int i = 0; i < 3; ++i) out.v[i] = a.v[i] * (1 - s) + b.v[i] * s;
    return out;
}

template <typename Key>
void SortByTime(std::vector<Key>& keys) {
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

}  // namespace

Gradient::Gradient(std::vector<ColorKey> colorKeysIn, std::vector<AlphaKey> alphaKeysIn, Mode modeIn)
    : colorKeys(std::move(colorKeysIn)), alphaKeys(std::move(alphaKeysIn)), mode(modeIn) {
    SortKeys();
}

Color Gradient::Evaluate(float time) const {
    time = std::isnan(time) ? 0.0f : math::Clamp01(time);
    Color out = Color::White();
    if (!colorKeys.empty()) {
        Channels c = Sample(colorKeys, time, mode);
        out.r = c.v[0];
        out.g = c.v[1];
        out.b = c.v[2];
    }
    if (!alphaKeys.empty()) out.a = Sample(alphaKeys, time, mode).v[0];
    return out;
}

void Gradient::SortKeys() {
    SortByTime(colorKeys);
    SortByTime(alphaKeys);
}

}  // namespace zv
