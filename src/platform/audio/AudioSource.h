#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/LiveList.h"
#include "platform/data/Asset.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/FieldTable.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace zv {

// Plays clips from its object's world position. Playback is data: the AudioSystem advances it each
// frame and mirrors it into the installed mixer, so a headless run without a mixer still knows
// what plays and for how long.
//
// Time: a source follows game time, so it is paused while the time scale is 0 and plays slower
// (and lower) under slow motion. With `ignoreTimeScale` it follows real time and keeps playing.
class AudioSource : public Component {
    ZV_COMPONENT(AudioSource)
public:
    AssetRef<AudioClip> clip;  // taken up by the next Play(); changing it does not stop what plays
    float volume = 1;          // 0..1
    float pitch = 1;           // playback rate; 2 is an octave up and twice as fast
    bool loop = false;         // read live, so clearing it lets the playing clip run out
    bool playOnAwake = true;   // plays whenever the source is enabled
    float spatialBlend = 0;    // 0 = 2D, 1 = 3D
    float minDistance = 1;
    float maxDistance = 500;
    bool mute = false;  // silent but still advancing
    bool ignoreTimeScale = false;
    int priority = 128;  // 0 most important
    // Which of the listener's volume groups it sounds in (effects, music, ...): a player's setting turns a whole
    // group down at once.
    int group = 0;

    static void DescribeFields(FieldTable<AudioSource>& t);

    void OnEnable() override;
    void OnDisable() override;

    // Starts `clip` from the beginning (restarting it if it plays) and clears a pause.
    void Play();
    // Plays a clip once over whatever else plays, at volume x volumeScale; it follows the source's
    // volume, pitch and position, never loops and is not `time`. Stop() and Pause() reach it too,
    // and one started while the source is paused waits for UnPause().
    void PlayOneShot(const AssetRef<AudioClip>& oneShot, float volumeScale = 1);
    void Stop();
    void Pause();
    void UnPause();
    // True while anything of this source sounds and it is not paused.
    bool IsPlaying() const;
    bool IsPaused() const { return paused && HasSound(); }
    // Seconds into the clip started by Play(); 0 when it is not playing.
    float Time() const;
    // Seeks the playing clip (wrapped into its length when looping, clamped otherwise).
    void SetTime(float seconds);

    // Every source that is enabled on an active object.
    static const std::vector<AudioSource*>& Live() { return LiveList<AudioSource>::Items(); }

private:
    friend class AudioSystem;

    struct Sound {
        std::shared_ptr<const AudioClip> clip;
        float volumeScale = 1;
        double time = 0;
        uint64_t serial = 0;  // a new serial means a new voice
    };

    bool HasSound() const { return hasMain || !oneShots.empty(); }
    static uint64_t NextSerial();

    Sound main;
    bool hasMain = false;
    std::vector<Sound> oneShots;
    bool paused = false;
    LiveList<AudioSource> live;
};

}  // namespace zv
