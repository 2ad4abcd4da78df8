#pragma once

#include "platform/audio/AudioMixer.h"

#include <map>
#include <string>
#include <vector>

namespace zv {

// A mixer that plays nothing and remembers what it was asked: the backend of headless runs, and
// what tests look at to see which sounds the game played.
class NullMixer : public AudioMixer {
public:
    struct Event {
        enum class Kind { Create, Stop };
        Kind kind;
        VoiceId id;
        Voice voice;  // as created, or as last updated before the stop
    };

    VoiceId CreateVoice(const Voice& voice) override;
    void UpdateVoice(VoiceId id, const Voice& voice) override;
    void StopVoice(VoiceId id) override;
    void SetListener(const Listener& value) override { listener = value; }
    void Advance(float realSeconds) override { advanced += realSeconds; }

    // Live voices in their latest state.
    const std::map<VoiceId, Voice>& Voices() const { return voices; }
    const Voice* Find(VoiceId id) const;
    // Live voices playing the clip of that name.
    std::vector<VoiceId> VoicesOf(const std::string& clipName) const;
    const std::vector<Event>& Events() const { return events; }
    int CreatedCount(const std::string& clipName = {}) const;
    int UpdateCount() const { return updates; }
    // Updates and stops of voices that were never created or already stopped: always a caller's bug.
    int UnknownVoiceCalls() const { return unknown; }
    const Listener& GetListener() const { return listener; }
    double AdvancedSeconds() const { return advanced; }
    void ClearEvents() { events.clear(); }

private:
    std::map<VoiceId, Voice> voices;
    std::vector<Event> events;
    Listener listener;
    VoiceId next = kNoVoice;
    int updates = 0;
    int unknown = 0;
    double advanced = 0;
};

}  // namespace zv
