#pragma once

#include "platform/audio/AudioMixer.h"

#include <map>
#include <mutex>
#include <vector>

namespace zv {

// Mixes voices into interleaved float stereo (left, right): per-voice volume, pitch by linear
// resampling, looping, and for 3D voices a fall-off with distance (full up to minDistance, then
// minDistance / distance, no further beyond maxDistance) and a balance pan from the listener's right.
// A device callback may pull Mix from its own thread; with capture on, Advance mixes each frame's
// share of real time into a buffer instead, which is how headless runs and tests listen.
// The output is not clipped: limiting belongs to the device side.
class SoftwareMixer : public AudioMixer {
public:
    explicit SoftwareMixer(int sampleRate = 48000);

    VoiceId CreateVoice(const Voice& voice) override;
    void UpdateVoice(VoiceId id, const Voice& voice) override;
    void StopVoice(VoiceId id) override;
    void SetListener(const Listener& value) override;
    void Advance(float realSeconds) override;

    // Overwrites out with the next `frames` stereo frames of the mix (silence when nothing plays).
    void Mix(float* out, int frames);
    std::vector<float> Mix(int frames);

    void SetCapture(bool on);
    const std::vector<float>& Captured() const { return captured; }
    void ClearCaptured() { captured.clear(); }

    int SampleRate() const { return sampleRate; }
    // Voices created and not stopped, including ones that ran out but were not yet stopped.
    int VoiceCount() const;

private:
    struct Playing {
        Voice voice;
        double frame = 0;  // position in the clip's sample frames
        bool done = false;
    };
    void MixVoice(Playing& p, float* out, int frames) const;

    const int sampleRate;
    mutable std::mutex mutex;
    std::map<VoiceId, Playing> voices;
    Listener listener;
    VoiceId next = kNoVoice;
    bool capture = false;
    double pendingFrames = 0;
    std::vector<float> captured;
};

}  // namespace zv
