/*
 * Builds sine clips whose pitch and level are known exactly, and measures sample buffers by zero
 * crossings, RMS and peak, so a test can check what was heard against plain arithmetic.
 */
#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/engine/Math.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace zv::test {

inline std::shared_ptr<AudioClip> SineClip(const std::string& name, float hz, float seconds, int rate = 48000,
                                           float amplitude = 0.5f) {
    // Rounding keeps float error from dropping a sample: 0.1 s at 48000 gives 4800.
    std::vector<float> s(static_cast<size_t>(std::lround(seconds * rate)));
    for (size_t i = 0; i < s.size(); ++i) s[i] = amplitude * std::sin(2.0f * math::kPi * hz * i / rate);
    return AudioClip::FromSamples(name, rate, 1, std::move(s));
}

// Over every `stride`-th sample of [begin, end): stride 2 reads one channel of a stereo buffer.
inline int ZeroCrossings(const std::vector<float>& s, size_t begin, size_t end, size_t stride = 1) {
    int n = 0;
    // Zero counts as positive, so 0.5, 0, -0.5 is one crossing, not two.
    for (size_t i = begin + stride; i < end; i += stride)
        if ((s[i - stride] < 0) != (s[i] < 0)) ++n;
    return n;
}

inline float Rms(const std::vector<float>& s, size_t begin, size_t end, size_t stride = 1) {
    double sum = 0;
    size_t n = 0;
    for (size_t i = begin; i < end; i += stride, ++n) sum += static_cast<double>(s[i]) * s[i];
    // An empty range gives 0 instead of dividing by zero.
    return n ? static_cast<float>(std::sqrt(sum / n)) : 0.0f;
}

inline float Peak(const std::vector<float>& s, size_t begin, size_t end, size_t stride = 1) {
    float p = 0;
    for (size_t i = begin; i < end; i += stride) p = std::max(p, std::fabs(s[i]));
    return p;
}

}  // namespace zv::test
