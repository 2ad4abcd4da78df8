#pragma once

#include "platform/data/Asset.h"

#include <memory>
#include <string>
#include <vector>

namespace zv {

// A sound held whole in memory: float samples in -1..1, interleaved when stereo. Clips are small
// sound effects and loops, so nothing is streamed.
class AudioClip : public Asset {
public:
    static constexpr const char* kAssetKind = "clip";

    static std::shared_ptr<AudioClip> FromSamples(std::string name, int sampleRate, int channels,
                                                  std::vector<float> samples);

    int SampleRate() const { return sampleRate; }
    int Channels() const { return channels; }
    const std::vector<float>& Samples() const { return samples; }
    // Sample frames: one sample per channel each.
    int FrameCount() const { return channels > 0 ? static_cast<int>(samples.size()) / channels : 0; }
    float Length() const { return sampleRate > 0 ? static_cast<float>(FrameCount()) / sampleRate : 0.0f; }
    // One frame folded to mono; out-of-range frames are silent.
    float MonoAt(int frame) const;
    float At(int frame, int channel) const;

private:
    int sampleRate = 0;
    int channels = 0;
    std::vector<float> samples;
};

}  // namespace zv
