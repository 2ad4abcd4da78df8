/*
 * Keeps one looping source on the music that fits the session. Each Update asks Wanted for the
 * loop, moves `fade` down or up, swaps the clip once the old one is silent, and writes the volume
 * from CurrentVolume. Duck only sets a timer, which Update runs down.
 */
#include "audio/MusicPlayer.h"

#include "platform/audio/AudioSource.h"
#include "platform/data/Fields.h"
#include "platform/engine/Time.h"
#include "session/Campaign.h"
#include "session/GameSession.h"

#include <algorithm>

namespace zv {

using GameMode = GameSession::GameMode;

void MusicPlayer::DescribeFields(FieldTable<MusicPlayer>& t) {
    t.Add("menuMusic", &MusicPlayer::menuMusic)
        .Add("zoneMusic", &MusicPlayer::zoneMusic)
        .Add("volume", &MusicPlayer::volume)
        .Add("duckTo", &MusicPlayer::duckTo)
        .Add("duckSeconds", &MusicPlayer::duckSeconds)
        .Add("fadeSeconds", &MusicPlayer::fadeSeconds)
        .Add("source", &MusicPlayer::source);
}

void MusicPlayer::Awake() {
    if (!source) source = GetComponent<AudioSource>();
    if (!source) source = Owner()->AddComponent<AudioSource>();
    if (AudioSource* s = source.Get()) {
        s->group = kMusicGroup;
        s->loop = true;
        s->playOnAwake = false;
        s->spatialBlend = 0;
        s->ignoreTimeScale = true;
    }
    current = this;
}

// Sets the timer back to its full length instead of adding to it, so a burst of effects does not
// pile up a long duck.
void MusicPlayer::Duck() {
    if (MusicPlayer* m = current.Get()) m->duckLeft = m->duckSeconds;
}

const AssetRef<AudioClip>& MusicPlayer::Wanted() const {
    const GameSession& session = GameSession::Current();
    const bool inLevel = session.level && session.mode != GameMode::Finished && session.initialTouch;
    if (inLevel && session.campaign) {
        // Six levels share a zone: level 13 gives zone 2. A zone beyond the list or without a clip
        // falls back to the menu music.
        const int zone = session.campaign->CurrentLevelNo() / 6;
        if (zone >= 0 && zone < static_cast<int>(zoneMusic.size()) && zoneMusic[zone]) return zoneMusic[zone];
    }
    return menuMusic;
}

// With volume 0.5, duckTo 0.4 and a full fade, a ducked loop plays at 0.2.
float MusicPlayer::CurrentVolume() const { return volume * fade * (duckLeft > 0 ? duckTo : 1.0f); }

void MusicPlayer::Update() {
    AudioSource* s = source.Get();
    if (!s) return;
    const float dt = Time::UnscaledDeltaTime();
    duckLeft = std::max(0.0f, duckLeft - dt);
    const AssetRef<AudioClip>& wanted = Wanted();
    // A fade time of zero gives a full step, so the change takes a single frame.
    const float step = fadeSeconds > 0 ? dt / fadeSeconds : 1.0f;
    if (wanted.Get() != playing.Get()) {
        // Fade the old loop out, then start the new one and fade it in.
        fade = std::max(0.0f, fade - step);
        // With nothing playing there is nothing to fade out, so the new loop starts at once.
        if (fade <= 0 || !playing) {
            playing = wanted;
            s->clip = playing;
            if (playing)
                s->Play();
            else
                s->Stop();
        }
    } else {
        fade = std::min(1.0f, fade + step);
    }
    s->volume = CurrentVolume();
}

}  // namespace zv
