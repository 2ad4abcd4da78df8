/*
 * Keeps the playback state of a source as plain data: one main sound, a list of one-shots and a
 * pause flag that covers both. No mixer is called from here; AudioSystem reads the sounds each
 * frame, matches them to voices by serial and moves their times forward. Enabling joins the live
 * list AudioSystem walks, and disabling drops all sounds before leaving it.
 */
#include "platform/audio/AudioSource.h"

#include "platform/data/Fields.h"
#include "platform/engine/Log.h"

#include <algorithm>
#include <cmath>

namespace zv {
namespace {

std::string PathOf(const Component& c) { return c.Owner() ? c.Owner()->Path() : std::string("(no object)"); }

}  // namespace

void AudioSource::DescribeFields(FieldTable<AudioSource>& t) {
    t.Add("clip", &AudioSource::clip)
        .Add("volume", &AudioSource::volume)
        .Add("pitch", &AudioSource::pitch)
        .Add("loop", &AudioSource::loop)
        .Add("playOnAwake", &AudioSource::playOnAwake)
        .Add("spatialBlend", &AudioSource::spatialBlend)
        .Add("minDistance", &AudioSource::minDistance)
        .Add("maxDistance", &AudioSource::maxDistance)
        .Add("mute", &AudioSource::mute)
        .Add("group", &AudioSource::group)
        .Add("ignoreTimeScale", &AudioSource::ignoreTimeScale)
        .Add("priority", &AudioSource::priority);
}

// One counter serves all sources, because AudioSystem keeps the voices of every source in a single
// map keyed by serial. The first value handed out is 1.
uint64_t AudioSource::NextSerial() {
    static uint64_t serial = 0;
    return ++serial;
}

void AudioSource::OnEnable() {
    live.Join(this);
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    // Dropping the sounds is enough to silence them: AudioSystem's next pass no longer meets their
    // serials and stops those voices.
    Stop();
    live.Leave();
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) {
        Log::Warning("AudioSource on '{0}' cannot play while it is disabled", PathOf(*this));
        return;
    }
    if (!clip) {
        Log::Warning("AudioSource on '{0}' has no clip to play", PathOf(*this));
        return;
    }
    // The fresh serial turns a restart into a new voice, while the voice of the replaced sound
    // goes stale. One-shots already playing are left alone.
    main = Sound{clip.Shared(), 1.0f, 0.0, NextSerial()};
    hasMain = true;
    paused = false;
}

void AudioSource::PlayOneShot(const AssetRef<AudioClip>& oneShot, float volumeScale) {
    if (!IsActiveAndEnabled()) {
        Log::Warning("AudioSource on '{0}' cannot play while it is disabled", PathOf(*this));
        return;
    }
    if (!oneShot) {
        Log::Warning("AudioSource on '{0}' was asked to play a one-shot with no clip", PathOf(*this));
        return;
    }
    oneShots.push_back(Sound{oneShot.Shared(), std::max(0.0f, volumeScale), 0.0, NextSerial()});
}

void AudioSource::Stop() {
    hasMain = false;
    main = {};
    oneShots.clear();
    paused = false;
}

void AudioSource::Pause() {
    // Ignored when nothing sounds; otherwise a one-shot started later would be held by a pause
    // nobody expects.
    if (HasSound()) paused = true;
}

void AudioSource::UnPause() { paused = false; }

bool AudioSource::IsPlaying() const { return HasSound() && !paused; }

float AudioSource::Time() const { return hasMain ? static_cast<float>(main.time) : 0.0f; }

void AudioSource::SetTime(float seconds) {
    if (!hasMain) return;
    const double length = main.clip->Length();
    double t = std::max(0.0, static_cast<double>(seconds));
    // With a 2 s clip, seeking to 5 lands on 1 when looping and on 2 otherwise, where the next
    // unpaused frame ends it.
    if (loop && length > 0)
        t = std::fmod(t, length);
    else
        t = std::min(t, length);
    main.time = t;
    // The new serial makes AudioSystem start another voice at this time instead of updating the
    // old one.
    main.serial = NextSerial();
}

}  // namespace zv
