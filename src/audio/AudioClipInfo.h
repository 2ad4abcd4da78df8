#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/data/Asset.h"
#include "platform/data/FieldTable.h"
#include "platform/engine/Ref.h"

#include <limits>

namespace zv {

// One sound as the game plays it: the clip, how loud, and how often it may repeat. The audio
// manager gives each record its own source on first play and keeps it in `source`, so pass records
// by reference and keep them where they live (a field of a component).
struct AudioClipInfo {
    static constexpr const char* kTypeName = "AudioClipInfo";

    AssetRef<AudioClip> audioClip;
    Ref<AudioSource> source;  // run-time
    float defaultVolume = 0.4f;
    int defaultPriority = 128;
    // Starts at minus infinity so a first play early in a run is never taken for a repeat.
    float lastPlayedTime = -std::numeric_limits<float>::infinity();  // run-time
    float clipCooldown = 0.1f;
    bool loopPlayingOnPause = false;  // run-time

    AudioClipInfo() = default;
    AudioClipInfo(AssetRef<AudioClip> clip, float volume, int priority, float cooldown);
    explicit AudioClipInfo(AssetRef<AudioClip> clip);

    // False while the last accepted play is under `clipCooldown` seconds of game time ago;
    // otherwise stamps now as the last play and says true.
    bool CheckCooldown();

    static void DescribeFields(FieldTable<AudioClipInfo>& t);
};

}  // namespace zv
