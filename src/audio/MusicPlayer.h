#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/data/Asset.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <vector>

namespace zv {

class AudioSource;

// The music: the menus' loop off a level, the time zone's loop in one, faded from one to the other, on the
// listener's music group (so the music setting turns it off), and ducked for a moment under every effect.
class MusicPlayer : public Component {
    ZV_COMPONENT(MusicPlayer)
public:
    static constexpr int kMusicGroup = 1;

    AssetRef<AudioClip> menuMusic;
    // One per time zone, in the campaign's zone order.
    std::vector<AssetRef<AudioClip>> zoneMusic;
    float volume = 0.5f;
    // The share of the volume left while an effect sounds.
    float duckTo = 0.4f;
    float duckSeconds = 0.5f;
    float fadeSeconds = 0.6f;
    // Null: the source on this object (one is added when there is none).
    Ref<AudioSource> source;

    void Awake() override;
    void Update() override;

    // An effect started: the music steps down for a moment.
    static void Duck();
    // The loop for what is on now: the zone's while a level is played, else the menus'.
    const AssetRef<AudioClip>& Wanted() const;
    float CurrentVolume() const;

    static void DescribeFields(FieldTable<MusicPlayer>& t);

private:
    static inline Ref<MusicPlayer> current;
    float duckLeft = 0;
    float fade = 1;  // 0 silent .. 1 full, for the change of loop
    AssetRef<AudioClip> playing;
};

}  // namespace zv
