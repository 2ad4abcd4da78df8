/*
 * Group volumes are static, so all listeners share them; writes clamp to 0..1, and a group outside
 * 0..3 ignores them.
 */
#include "platform/audio/AudioListener.h"

#include "platform/data/Fields.h"
#include "platform/engine/Math.h"

namespace zv {

void AudioListener::DescribeFields(FieldTable<AudioListener>& t) {}

float AudioListener::GroupVolume(int group) { return group >= 0 && group < kGroupCount ? groupVolumes[group] : 1.0f; }

void AudioListener::SetGroupVolume(int group, float volume) {
    if (group >= 0 && group < kGroupCount) groupVolumes[group] = math::Clamp01(volume);
}

}  // namespace zv
