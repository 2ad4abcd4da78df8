/*
 * Mirrors the live sources into the mixer once per frame. Each pass sets the listener, then for
 * each sounding source creates or updates a voice per sound and moves that sound's time forward,
 * and finally stops voices that no sound claimed. The link between the two sides is the serial: a
 * known serial updates its voice, an unknown one creates a voice. The pass number stamped on each
 * voice tells which ones were claimed this frame.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

#include <algorithm>
#include <cmath>

namespace zv {

AudioSystem::AudioSystem(Engine& engine, AudioMixer* mixer) : engine(engine), mixer(mixer) { engine.AddSystem(this); }

AudioSystem::~AudioSystem() {
    StopAll();
    engine.RemoveSystem(this);
}

void AudioSystem::SetMixer(AudioMixer* value) {
    if (value == mixer) return;
    // Must run before the pointer changes, since the tracked ids belong to the old mixer. With the
    // map emptied, sounds still playing look new next frame and start in the new mixer at their
    // current time.
    StopAll();
    mixer = value;
}

void AudioSystem::StopAll() {
    if (mixer)
        for (const auto& [serial, t] : voices) mixer->StopVoice(t.id);
    voices.clear();
}

void AudioSystem::PostLateUpdate(float deltaTime) {
    ++pass;
    const auto& listeners = AudioListener::Live();
    // Warns once per count: two listeners warn on the first frame only, a third warns again, and
    // dropping to one or none resets it.
    if (listeners.size() > 1 && listeners.size() != warnedListenerCount) {
        Log::Warning("{0} audio listeners are enabled; only the one on '{1}' hears", listeners.size(),
                     listeners.front()->Owner()->Path());
    }
    warnedListenerCount = listeners.size() > 1 ? listeners.size() : 0;
    if (mixer) {
        AudioMixer::Listener pose;
        if (!listeners.empty()) {
            pose.position = listeners.front()->Owner()->Position();
            pose.rotation = listeners.front()->Owner()->Rotation();
        }
        mixer->SetListener(pose);
    }

    const float realDt = engine.UnscaledDeltaTime();
    const float timeScale = engine.TimeScale();
    for (AudioSource* s : AudioSource::Live()) {
        if (!s->HasSound()) continue;
        // Pitch 2 at time scale 0.5 gives rate 1. A negative pitch becomes 0, which counts as
        // paused below.
        const float rate = std::max(0.0f, s->pitch) * (s->ignoreTimeScale ? 1.0f : timeScale);
        const bool paused = s->paused || rate <= 0;
        AudioMixer::Voice base;
        base.volume = s->mute ? 0.0f : math::Clamp01(s->volume) * AudioListener::GroupVolume(s->group);
        base.pitch = rate;
        base.paused = paused;
        base.priority = s->priority;
        base.spatialBlend = math::Clamp01(s->spatialBlend);
        base.minDistance = std::max(0.0f, s->minDistance);
        // Raised to the minimum when set lower, so the mixer never gets an inverted range.
        base.maxDistance = std::max(base.minDistance, s->maxDistance);
        base.position = s->Owner()->Position();

        auto push = [&](const AudioSource::Sound& sound, bool loop) {
            if (!mixer) return;
            AudioMixer::Voice v = base;
            v.clip = sound.clip;
            v.volume *= sound.volumeScale;
            v.loop = loop;
            v.startTime = sound.time;
            auto it = voices.find(sound.serial);
            if (it == voices.end()) {
                voices.emplace(sound.serial, Tracked{mixer->CreateVoice(v), pass});
            } else {
                mixer->UpdateVoice(it->second.id, v);
                it->second.pass = pass;
            }
        };
        // True when the sound ran out this frame. Its voice is stopped next frame, so the mixer
        // still plays this frame's tail of it.
        auto advance = [&](AudioSource::Sound& sound, bool loop) {
            if (paused) return false;
            const double length = sound.clip->Length();
            // Scaled by the same rate the voice got as its pitch, so the position kept here
            // follows what the mixer is told to play. A clip without length ends after a single
            // push.
            sound.time += static_cast<double>(realDt) * rate;
            if (length <= 0) return true;
            if (sound.time < length) return false;
            if (!loop) return true;
            // Keeps the overshoot: a 1 s clip that reaches 1.05 continues at 0.05.
            sound.time = std::fmod(sound.time, length);
            return false;
        };

        if (s->hasMain) {
            push(s->main, s->loop);
            if (advance(s->main, s->loop)) {
                s->hasMain = false;
                s->main = {};
            }
        }
        for (auto& shot : s->oneShots) push(shot, false);
        // The predicate also moves the time forward; erase_if calls it exactly once per shot, so
        // none is stepped twice.
        std::erase_if(s->oneShots, [&](AudioSource::Sound& shot) { return advance(shot, false); });
        if (!s->HasSound()) s->paused = false;
    }

    // A stale pass means the sound ended, was stopped or got a new serial, or its source left the
    // live list.
    for (auto it = voices.begin(); it != voices.end();) {
        if (it->second.pass != pass) {
            if (mixer) mixer->StopVoice(it->second.id);
            it = voices.erase(it);
        } else {
            ++it;
        }
    }
    // Comes last so the mixer moves on with this frame's voices. It gets real time because the
    // time scale is already in each voice's pitch.
    if (mixer) mixer->Advance(realDt);
}

}  // namespace zv
