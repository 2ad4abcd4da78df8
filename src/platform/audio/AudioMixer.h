#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/engine/Math.h"

#include <cstdint>
#include <memory>

namespace zv {

// The backend's side of sound: voices that play clips, placed relative to one listener. The
// AudioSystem drives it from the main thread; the data side owns playback positions, so a voice
// is created at a position and afterwards only its parameters change (a seek is a new voice).
class AudioMixer {
public:
    using VoiceId = uint32_t;
    static constexpr VoiceId kNoVoice = 0;

    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        float volume = 1;  // 0..1, already 0 when muted
        float pitch = 1;   // playback rate: the source's pitch times its clock's rate; ignored while paused
        bool loop = false;
        bool paused = false;
        int priority = 128;       // 0 most important; lets a device with few channels choose
        float spatialBlend = 0;   // 0 plays as is, 1 is placed in the world
        float minDistance = 1;    // full volume up to here
        float maxDistance = 500;  // no further fall-off beyond here
        Vec3 position{0, 0, 0};
        double startTime = 0;  // seconds into the clip where the voice begins
    };

    struct Listener {
        Vec3 position{0, 0, 0};
        Quat rotation{1, 0, 0, 0};
    };

    virtual ~AudioMixer() = default;
    virtual VoiceId CreateVoice(const Voice& voice) = 0;
    virtual void UpdateVoice(VoiceId id, const Voice& voice) = 0;
    virtual void StopVoice(VoiceId id) = 0;
    virtual void SetListener(const Listener& listener) = 0;
    // Once a frame after the voices are brought up to date, with the frame's real time step. A mixer
    // that follows a device clock can ignore it.
    virtual void Advance(float realSeconds) {}
};

}  // namespace zv
