/*
 * Drives a PauseMenu with the back key in a stepped scene and reads back which panels show, the
 * time scale, the control mode and whether quitting was requested. SetUp wires the menu to a
 * button and three panels, and Back sends the key and runs the frames before a test looks at the
 * result. The last test checks the settings instead, through the audio groups, the haptics and the
 * preferences file.
 */
#include "GameFlowFixture.h"

#include "core/BackButtonKey.h"
#include "core/PauseMenu.h"
#include "platform/audio/AudioListener.h"
#include "platform/data/Preferences.h"
#include "platform/engine/Time.h"
#include "platform/ui/Button.h"

namespace zv::test {
namespace {

using GameMode = GameControl::GameMode;

// The main scene's interface with the pause button, the menu, the settings and the leave question, beside a
// level of one section.
class PauseMenuTest : public GameFlowFixture {
protected:
    // MakeMain has to run before the canvas is taken from ui, and the menu has to exist before the
    // panels, because Panel binds their closing buttons to it.
    void SetUp() override {
        GameFlowFixture::SetUp();
        MakeMain();
        SceneObject* canvas = ui->Owner();
        menu = canvas->AddComponent<PauseMenu>();
        menu->pauseButton = Element("Pause Button", canvas);
        menu->pausePanel = Panel("Pause Menu", &PauseMenu::Resume);
        menu->settingsPanel = Panel("Settings", &PauseMenu::CloseSettings);
        menu->quitPanel = Panel("Leave Game", &PauseMenu::CancelQuit);
        menu->soundText = Make("Sound Text", canvas)->AddComponent<Text>();
        MakeLevel({1});
        AddCharacter(0);
    }
    // Time scale and group volumes are static, so a test that ends paused or muted would otherwise
    // hand a standing clock or a silent group to the next one.
    void TearDown() override {
        GameFlowFixture::TearDown();
        Time::SetTimeScale(1);
        for (int g = 0; g < AudioListener::kGroupCount; ++g) AudioListener::SetGroupVolume(g, 1);
    }
    // A panel whose back key presses its closing button, as the shipped ones do.
    UITransition* Panel(const std::string& name, void (PauseMenu::*close)()) {
        UITransition* panel = Element(name, ui->Owner());
        auto* button = Make(name + " Close", panel->Owner())->AddComponent<Button>();
        button->clicked.Subscribe(menu, close);
        panel->Owner()->AddComponent<BackButtonKey>()->backButton = button;
        return panel;
    }
    // The second frame gives a press that was wrongly carried over into another action the chance
    // to show in the checks.
    void Back() {
        host.Back();
        Step();
        Step();
    }
    // A missing element counts as not shown, so the null check must stay ahead of the dereference.
    static bool Shown(const Ref<UITransition>& e) { return e && e->Owner()->ActiveSelf(); }

    PauseMenu* menu = nullptr;
};

TEST_F(PauseMenuTest, TheBackKeyPausesALevelInPlayAndAgainResumesItWhereItStood) {
    ASSERT_TRUE(ReachStartScreen());
    EXPECT_FALSE(Shown(menu->pauseButton));
    ASSERT_TRUE(RideToPrompt());
    PressOnce();
    Step();
    EXPECT_TRUE(Shown(menu->pauseButton));

    Back();
    EXPECT_TRUE(menu->Paused());
    EXPECT_TRUE(Shown(menu->pausePanel));
    EXPECT_FALSE(Shown(menu->pauseButton));
    EXPECT_EQ(Time::TimeScale(), 0);
    // No touch reaches the level under the menu.
    EXPECT_EQ(GameControl::CurrentMode(), GameMode::StopControls);
    // The same press did not go on to ask about leaving.
    EXPECT_FALSE(Shown(menu->quitPanel));

    Back();
    EXPECT_FALSE(menu->Paused());
    EXPECT_FALSE(Shown(menu->pausePanel));
    EXPECT_EQ(Time::TimeScale(), 1);
    // The mode returns to the one from before the pause, not to the StopControls that the pause
    // had set.
    EXPECT_EQ(GameControl::CurrentMode(), GameMode::Scanning);
    EXPECT_TRUE(Shown(menu->pauseButton));
}

// Riding between stops (or changing tools) is still inside the level: the back key pauses there too.
TEST_F(PauseMenuTest, TheBackKeyDuringTheRidePausesIt) {
    ASSERT_TRUE(ReachStartScreen());
    ui->StartLevel();
    Step(3);
    // The ride itself already runs in StopControls, so the mode can't tell a paused ride from a
    // moving one; the test uses Paused() and the rig's position.
    ASSERT_EQ(GameControl::CurrentMode(), GameMode::StopControls);
    Back();
    EXPECT_TRUE(menu->Paused());
    const Vec3 at = rig->Owner()->Position();
    EXPECT_FALSE(Shown(menu->quitPanel));
    Step(30);
    EXPECT_EQ(rig->Owner()->Position(), at) << "the ride stands while paused";
    Back();
    EXPECT_FALSE(menu->Paused());
    ASSERT_TRUE(StepUntil([] { return GameControl::CurrentMode() == GameMode::Scanning; }, 600));
}

TEST_F(PauseMenuTest, OffALevelInPlayTheBackKeyAsksBeforeTheGameIsLeft) {
    ASSERT_TRUE(ReachStartScreen());
    Back();
    EXPECT_TRUE(Shown(menu->quitPanel));
    EXPECT_FALSE(menu->Paused());
    EXPECT_FALSE(Application::QuitRequested());
    // Back again keeps playing.
    Back();
    EXPECT_FALSE(Shown(menu->quitPanel));
    EXPECT_FALSE(Application::QuitRequested());
    // The third press opens the question again, as the second had closed it; the quit request
    // comes from ConfirmQuit, not from the key.
    Back();
    ASSERT_TRUE(Shown(menu->quitPanel));
    menu->ConfirmQuit();
    EXPECT_TRUE(Application::QuitRequested());
}

TEST_F(PauseMenuTest, SettingsAreAppliedAndKeptInTheirOwnFileNotInTheSave) {
    menu->ToggleSound();
    menu->ToggleVibration();
    EXPECT_EQ(AudioListener::GroupVolume(PauseMenu::kEffectsGroup), 0);
    EXPECT_EQ(AudioListener::GroupVolume(PauseMenu::kMusicGroup), 1);
    EXPECT_FALSE(haptics->Enabled());
    EXPECT_EQ(menu->soundText->GetText(), "Sound: Off");

    const Preferences saved = Preferences::Load();
    // The fallback passed to each GetBool is the opposite of the expected value, so a key that was
    // not written fails the check.
    EXPECT_FALSE(saved.GetBool(PauseMenu::kSoundKey, true));
    EXPECT_TRUE(saved.GetBool(PauseMenu::kMusicKey, false));
    EXPECT_FALSE(saved.GetBool(PauseMenu::kVibrationKey, true));
    EXPECT_FALSE(std::filesystem::exists(dir / "Zorvane.sav"));

    // A fresh start reads them back.
    AudioListener::SetGroupVolume(PauseMenu::kEffectsGroup, 1);
    // Sound and vibration are switched back on by hand, so their being off afterwards can only
    // come from the second menu loading the preferences.
    haptics->SetEnabled(true);
    auto* again = Make("Another Menu")->AddComponent<PauseMenu>();
    Step();
    EXPECT_FALSE(again->SoundOn());
    EXPECT_TRUE(again->MusicOn());
    EXPECT_EQ(AudioListener::GroupVolume(PauseMenu::kEffectsGroup), 0);
    EXPECT_FALSE(haptics->Enabled());
}

}  // namespace
}  // namespace zv::test
