/*
 * Builds sound records and rate-limits each one by game time, remembering its last accepted play.
 */
#include "audio/AudioClipInfo.h"

#include "platform/data/Fields.h"
#include "platform/engine/Time.h"

#include <utility>

namespace zv {

AudioClipInfo::AudioClipInfo(AssetRef<AudioClip> clip, float volume, int priority, float cooldown)
    : audioClip(std::move(clip)), defaultVolume(volume), defaultPriority(priority), clipCooldown(cooldown) {}

AudioClipInfo::AudioClipInfo(AssetRef<AudioClip> clip) : audioClip(std::move(clip)) {}

bool AudioClipInfo::CheckCooldown() {
    const float now = static_cast<float>(Time::GameTime());
    // A refused call leaves the stamp alone, so repeated tries don't extend the wait: with 0.1
    // after a play at 2.0, 2.05 is refused and 2.2 accepted.
    if (now < lastPlayedTime + clipCooldown) return false;
    lastPlayedTime = now;
    return true;
}

void AudioClipInfo::DescribeFields(FieldTable<AudioClipInfo>& t) {
    t.Add("audioClip", &AudioClipInfo::audioClip)
        .Add("defaultVolume", &AudioClipInfo::defaultVolume)
        .Add("defaultPriority", &AudioClipInfo::defaultPriority)
        .Add("clipCooldown", &AudioClipInfo::clipCooldown);
}

}  // namespace zv
