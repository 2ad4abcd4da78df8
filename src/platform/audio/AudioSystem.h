#pragma once

#include "platform/audio/AudioMixer.h"
#include "platform/engine/EngineSystem.h"

#include <cstdint>
#include <string>
#include <unordered_map>

namespace zv {

class Engine;

// Each frame, after the late updates: brings every sounding AudioSource's voices up to date in the
// installed mixer, advances their playback positions, ends clips that ran out and stops the voices
// of sounds that are gone. Without a mixer the positions still advance, so game logic that waits
// for a sound behaves the same in a headless run.
class AudioSystem : public EngineSystem {
public:
    // Joins the engine's frame loop until destroyed; the engine and the mixer must outlive it.
    explicit AudioSystem(Engine& engine, AudioMixer* mixer = nullptr);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The old mixer's voices are stopped; what still plays moves to the new one next frame.
    void SetMixer(AudioMixer* value);
    AudioMixer* Mixer() const { return mixer; }
    int VoiceCount() const { return static_cast<int>(voices.size()); }

    void PostLateUpdate(float deltaTime) override;

private:
    struct Tracked {
        AudioMixer::VoiceId id;
        uint64_t pass;
    };
    void StopAll();

    Engine& engine;
    AudioMixer* mixer = nullptr;
    std::unordered_map<uint64_t, Tracked> voices;  // by the sound's serial
    uint64_t pass = 0;
    size_t warnedListenerCount = 0;
};

}  // namespace zv
