#pragma once

#include <string>

namespace zv {

// The dialogue panel as the speakers below the interface drive it; the interface controller implements it.
// Show and hide return the transition's time in seconds, which the speaker waits.
class SpeechPanel {
public:
    virtual ~SpeechPanel() = default;

    virtual void SetSpeakerName(const std::string& name) = 0;
    virtual void ClearSpeech() = 0;
    // Typed out letter by letter.
    virtual void Speak(const std::string& speech) = 0;
    virtual float ShowSpeechPanel() = 0;
    virtual float HideSpeechPanel() = 0;

    // The running interface's panel; none without an interface controller.
    static SpeechPanel* Current();
};

}  // namespace zv
