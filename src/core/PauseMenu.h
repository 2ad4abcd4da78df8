#pragma once

#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "session/GameSession.h"

#include <cstdint>

namespace zv {

class Text;
class UITransition;

// The pause button of a level in play, its menu (resume, settings, quit to the level's start screen), the
// settings (sound, music, vibration, kept in the settings file beside the save) and the question before the
// back key leaves the game. The back key pauses a level in play; on any other screen without a panel of its
// own to answer it, it asks whether to leave.
class PauseMenu : public Component {
    ZV_COMPONENT(PauseMenu)
public:
    // The settings file's keys.
    static constexpr const char* kSoundKey = "soundOn";
    static constexpr const char* kMusicKey = "musicOn";
    static constexpr const char* kVibrationKey = "vibrationOn";
    // The listener's volume groups the sound and music settings turn on and off.
    static constexpr int kEffectsGroup = 0;
    static constexpr int kMusicGroup = 1;

    Ref<UITransition> pauseButton;
    Ref<UITransition> pausePanel;
    Ref<UITransition> settingsPanel;
    Ref<UITransition> quitPanel;
    Ref<Text> soundText;
    Ref<Text> musicText;
    Ref<Text> vibrationText;

    void Start() override;
    void Update() override;

    // The button operations.
    void Pause();
    void Resume();
    void OpenSettings();
    void CloseSettings();
    void ToggleSound();
    void ToggleMusic();
    void ToggleVibration();
    void QuitToStart();
    void AskQuit();
    void ConfirmQuit();
    void CancelQuit();

    bool Paused() const { return paused; }
    bool SoundOn() const { return soundOn; }
    bool MusicOn() const { return musicOn; }
    bool VibrationOn() const { return vibrationOn; }
    // Reads the settings file and applies what it says.
    void LoadSettings();

    static void DescribeFields(FieldTable<PauseMenu>& t);

private:
    // A level is being played: the pause button is offered and the back key pauses.
    static bool InPlay();
    // In play, or riding or changing tools inside a level (not on its start screen).
    static bool Pausable();
    void Apply() const;
    void SaveSettings() const;
    void ShowButton(bool shown);

    bool paused = false;
    bool asking = false;
    bool buttonShown = false;
    bool soundOn = true;
    bool musicOn = true;
    bool vibrationOn = true;
    float timeScaleBefore = 1;
    GameSession::GameMode modeBefore = GameSession::GameMode::Finished;
    // A back press that closed one of these panels is not taken again in the same frame.
    std::uint64_t closedFrame = 0;
};

}  // namespace zv
