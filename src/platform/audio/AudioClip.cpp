/*
 * Builds clips from ready-made sample buffers and reads single samples back, answering silence for
 * out-of-range requests.
 */
#include "platform/audio/AudioClip.h"

namespace zv {

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, int sampleRate, int channels,
                                                  std::vector<float> samples) {
    auto clip = std::make_shared<AudioClip>();
    clip->SetName(std::move(name));
    clip->sampleRate = sampleRate;
    clip->channels = channels;
    clip->samples = std::move(samples);
    return clip;
}

float AudioClip::At(int frame, int channel) const {
    if (frame < 0 || frame >= FrameCount() || channel < 0 || channel >= channels) return 0.0f;
    // Samples are interleaved: in stereo, frame 3 of channel 1 is index 3 * 2 + 1 = 7.
    return samples[static_cast<size_t>(frame) * channels + channel];
}

float AudioClip::MonoAt(int frame) const {
    if (frame < 0 || frame >= FrameCount()) return 0.0f;
    const float* f = &samples[static_cast<size_t>(frame) * channels];
    // Stereo is averaged, so 0.8 and 0.4 give 0.6; other channel counts yield their first channel
    // alone.
    return channels == 2 ? 0.5f * (f[0] + f[1]) : f[0];
}

}  // namespace zv
