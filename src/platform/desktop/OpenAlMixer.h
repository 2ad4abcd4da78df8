#pragma once

#include "platform/audio/AudioMixer.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace zv {

// The sound device: each voice is an OpenAL source playing the clip's buffer with its volume,
// pitch, loop and, for voices placed in the world, its position and fall-off (full volume up to
// minDistance, then minDistance / distance, no further beyond maxDistance). OpenAL is
// right-handed, so z is mirrored on the way in. Stereo clips are folded to mono for placed voices,
// since OpenAL only places mono sound.
class OpenAlMixer final : public AudioMixer {
public:
    // The default output device, or a named one. Null, with one warning, when there is no device:
    // the game then runs silent.
    static std::unique_ptr<OpenAlMixer> OpenDevice(const std::string& deviceName = {});
    // A device that mixes only when asked (Render): how headless runs and tests hear the mix.
    static std::unique_ptr<OpenAlMixer> OpenLoopback(int sampleRate = 48000);
    ~OpenAlMixer() override;
    OpenAlMixer(const OpenAlMixer&) = delete;
    OpenAlMixer& operator=(const OpenAlMixer&) = delete;

    VoiceId CreateVoice(const Voice& voice) override;
    void UpdateVoice(VoiceId id, const Voice& voice) override;
    void StopVoice(VoiceId id) override;
    void SetListener(const Listener& listener) override;
    void Advance(float realSeconds) override;

    // Loopback devices only: the next frames of the mix, interleaved float stereo.
    std::vector<float> Render(int frames);
    bool IsLoopback() const { return loopback; }
    const std::string& DeviceName() const { return deviceName; }
    int VoiceCount() const { return static_cast<int>(voices.size()); }
    int BufferCount() const { return static_cast<int>(buffers.size()); }
    // Whether the voice's source has finished or was never started.
    bool IsStopped(VoiceId id) const;

private:
    struct Buffer {
        std::weak_ptr<const AudioClip> clip;
        unsigned id = 0;
        int users = 0;
    };
    struct Playing {
        unsigned source = 0;
        bool placed = false;
        bool paused = false;
    };
    OpenAlMixer() = default;
    bool MakeContext(void* device, const int* attributes);
    // The buffer for a clip (its mono fold when `mono`), uploaded on first use.
    Buffer* BufferFor(const std::shared_ptr<const AudioClip>& clip, bool mono);
    void Apply(const Playing& p, const Voice& v, bool created);

    void* device = nullptr;
    void* context = nullptr;
    bool loopback = false;
    std::string deviceName;
    VoiceId next = kNoVoice;
    std::unordered_map<VoiceId, Playing> voices;
    // Keyed by clip address plus the mono flag in the low bit.
    std::unordered_map<uintptr_t, Buffer> buffers;
    bool warnedSources = false;
};

}  // namespace zv
