/*
 * Pauses a level in play, asks before quitting and keeps the sound, music and vibration switches.
 * Update runs the pause button and the back key: the key pauses where the session allows it and
 * otherwise brings up the quit question. Pause and Resume form a pair that saves and restores the
 * session mode and the time scale. A toggle flips its switch, stores all three and applies them at
 * once.
 */
#include "core/PauseMenu.h"

#include "core/BackButtonKey.h"
#include "core/GameControl.h"
#include "core/LevelManager.h"
#include "platform/audio/AudioListener.h"
#include "platform/data/Fields.h"
#include "platform/data/Preferences.h"
#include "platform/engine/Application.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/services/Services.h"
#include "platform/ui/Text.h"
#include "ui/UIControl.h"
#include "ui/UITransition.h"

namespace zv {

using GameMode = GameSession::GameMode;

void PauseMenu::DescribeFields(FieldTable<PauseMenu>& t) {
    t.Add("pauseButton", &PauseMenu::pauseButton)
        .Add("pausePanel", &PauseMenu::pausePanel)
        .Add("settingsPanel", &PauseMenu::settingsPanel)
        .Add("quitPanel", &PauseMenu::quitPanel)
        .Add("soundText", &PauseMenu::soundText)
        .Add("musicText", &PauseMenu::musicText)
        .Add("vibrationText", &PauseMenu::vibrationText);
}

void PauseMenu::Start() { LoadSettings(); }

bool PauseMenu::InPlay() {
    const GameSession& session = GameSession::Current();
    return session.level && (session.mode == GameMode::Scanning || session.mode == GameMode::Shooting);
}

// Wider than InPlay, which governs the button: under StopControls the back key can still pause
// although no button is shown.
bool PauseMenu::Pausable() {
    if (InPlay()) return true;
    // A ride or a change of tools in the middle of a level; not its start screen.
    const GameSession& session = GameSession::Current();
    const UIControl* ui = UIControl::inst.Get();
    const bool startScreen = ui && ui->levelStartUI && ui->levelStartUI->Owner()->ActiveInHierarchy();
    return session.level && session.mode == GameMode::StopControls && !startScreen;
}

void PauseMenu::Update() {
    ShowButton(InPlay() && !paused);
    // The press that closed a panel may still read as pressed in the same frame. Comparing
    // closedFrame stops it from pausing or asking again straight away.
    if (!Input::BackPressed() || closedFrame == Time::FrameCount()) return;
    // A panel of its own (an offer, a question) answers the back key itself.
    if (BackButtonKey::Current()) return;
    if (Pausable())
        Pause();
    else if (!paused && !asking)
        AskQuit();
}

void PauseMenu::ShowButton(bool shown) {
    // Update calls this on each run, so the early return lets a transition start only when the
    // state changes.
    if (shown == buttonShown) return;
    buttonShown = shown;
    if (shown)
        UIControl::ShowUIElement(pauseButton);
    else
        UIControl::HideUIElement(pauseButton);
}

void PauseMenu::Pause() {
    // Pausing sets StopControls, which Pausable accepts, so the paused test is what stops a second
    // call. Without it the saved mode and time scale would be overwritten with StopControls and 0,
    // and Resume would restore a standstill.
    if (paused || !Pausable()) return;
    paused = true;
    modeBefore = GameSession::Current().mode;
    // Nothing under the menu takes a touch, and the game's clock stands; the interface runs in real time.
    GameSession::Current().mode = GameMode::StopControls;
    timeScaleBefore = Time::TimeScale();
    Time::SetTimeScale(0);
    ShowButton(false);
    UIControl::ShowUIElement(pausePanel);
}

void PauseMenu::Resume() {
    if (!paused) return;
    paused = false;
    closedFrame = Time::FrameCount();
    UIControl::HideUIElement(settingsPanel);
    UIControl::HideUIElement(pausePanel);
    // Restores the saved scale rather than 1, so a level slowed to 0.5 continues at 0.5.
    Time::SetTimeScale(timeScaleBefore);
    // Whatever ended the level meanwhile keeps its mode.
    if (GameSession::Current().mode == GameMode::StopControls) GameSession::Current().mode = modeBefore;
}

void PauseMenu::OpenSettings() { UIControl::ShowUIElement(settingsPanel); }

void PauseMenu::CloseSettings() {
    closedFrame = Time::FrameCount();
    UIControl::HideUIElement(settingsPanel);
}

void PauseMenu::ToggleSound() {
    soundOn = !soundOn;
    SaveSettings();
}

void PauseMenu::ToggleMusic() {
    musicOn = !musicOn;
    SaveSettings();
}

void PauseMenu::ToggleVibration() {
    vibrationOn = !vibrationOn;
    SaveSettings();
}

void PauseMenu::QuitToStart() {
    // Must come before the reload: the time scale is global, and the scene would otherwise be
    // reloaded with the clock stopped.
    Resume();
    // The level starts again at its start screen, at the section in play: progress is saved per section.
    if (LevelManager* catalogue = GameControl::levelManager.Get()) catalogue->ReloadScene();
}

void PauseMenu::AskQuit() {
    if (asking) return;
    asking = true;
    UIControl::ShowUIElement(quitPanel);
}

void PauseMenu::ConfirmQuit() { Application::Quit(); }

void PauseMenu::CancelQuit() {
    // Without an open question this does nothing, so closedFrame is not touched and the back key
    // keeps working in that frame.
    if (!asking) return;
    asking = false;
    closedFrame = Time::FrameCount();
    UIControl::HideUIElement(quitPanel);
}

void PauseMenu::LoadSettings() {
    const Preferences saved = Preferences::Load();
    // Each switch defaults to on when nothing has been saved yet.
    soundOn = saved.GetBool(kSoundKey, true);
    musicOn = saved.GetBool(kMusicKey, true);
    vibrationOn = saved.GetBool(kVibrationKey, true);
    Apply();
}

void PauseMenu::SaveSettings() const {
    // Loads the stored preferences first and replaces just these three keys, so other saved values
    // are carried along.
    Preferences saved = Preferences::Load();
    saved.SetBool(kSoundKey, soundOn);
    saved.SetBool(kMusicKey, musicOn);
    saved.SetBool(kVibrationKey, vibrationOn);
    saved.Save();
    Apply();
}

// Brings audio, haptics and labels in line with the switches, both at start and after each toggle.
// A group plays at volume 1 or 0, and a label reads like "Music: Off"; a missing text is skipped.
void PauseMenu::Apply() const {
    AudioListener::SetGroupVolume(kEffectsGroup, soundOn ? 1.0f : 0.0f);
    AudioListener::SetGroupVolume(kMusicGroup, musicOn ? 1.0f : 0.0f);
    Services::Haptics().SetEnabled(vibrationOn);
    auto label = [](const Ref<Text>& text, const char* name, bool on) {
        if (Text* t = text.Get()) t->SetText(std::string(name) + (on ? ": On" : ": Off"));
    };
    label(soundText, "Sound", soundOn);
    label(musicText, "Music", musicOn);
    label(vibrationText, "Vibration", vibrationOn);
}

}  // namespace zv
