/*
 * Keeps a table of live voices and a log of creates and stops instead of making sound. Ids count
 * up and are not reused, so a late call on a stopped voice is counted as unknown and cannot touch
 * a newer one. Updates change the table and a counter but leave no event.
 */
#include "platform/audio/NullMixer.h"

namespace zv {

AudioMixer::VoiceId NullMixer::CreateVoice(const Voice& voice) {
    VoiceId id = ++next;
    voices[id] = voice;
    events.push_back({Event::Kind::Create, id, voice});
    return id;
}

void NullMixer::UpdateVoice(VoiceId id, const Voice& voice) {
    auto it = voices.find(id);
    if (it == voices.end()) {
        ++unknown;
        return;
    }
    it->second = voice;
    ++updates;
}

void NullMixer::StopVoice(VoiceId id) {
    auto it = voices.find(id);
    if (it == voices.end()) {
        ++unknown;
        return;
    }
    // Logged before the erase, which destroys the voice being copied.
    events.push_back({Event::Kind::Stop, id, it->second});
    voices.erase(it);
}

const AudioMixer::Voice* NullMixer::Find(VoiceId id) const {
    auto it = voices.find(id);
    return it == voices.end() ? nullptr : &it->second;
}

std::vector<AudioMixer::VoiceId> NullMixer::VoicesOf(const std::string& clipName) const {
    std::vector<VoiceId> out;
    for (const auto& [id, v] : voices)
        if (v.clip && v.clip->Name() == clipName) out.push_back(id);
    return out;
}

int NullMixer::CreatedCount(const std::string& clipName) const {
    int n = 0;
    // Counts from the log, so stopped voices are included; an empty name matches every create.
    for (const auto& e : events)
        if (e.kind == Event::Kind::Create && (clipName.empty() || (e.voice.clip && e.voice.clip->Name() == clipName)))
            ++n;
    return n;
}

}  // namespace zv
