/*
 * Runs the reveal-gem tutorial as three stages that fall through from the saved one to the end.
 * Trigger and Arm come from TriggerGemTutorial0; RunTutorial here replaces the base run and does
 * its own clean-up instead of calling Finish. Progress is saved as each stage passes, through
 * TutorialHost::CompleteStage. The section is held from the first line until the closing words are
 * over, and the interface is looked up again after waits.
 */
#include "tutorials/TriggerGemTutorial1.h"

#include "platform/data/Fields.h"
#include "platform/input/Input.h"
#include "session/GameHost.h"
#include "tutorials/TutorialControls.h"
#include "tutorials/TutorialHost.h"
#include "ui/UIControl.h"

namespace zv {

void TriggerGemTutorial1::DescribeFields(FieldTable<TriggerGemTutorial1>& t) {
    t.Inherit<TriggerGemTutorial0>();
    t.Add("startingAmountRantPosition", &TriggerGemTutorial1::startingAmountRantPosition)
        .Add("unlimitedPowerUpsText", &TriggerGemTutorial1::unlimitedPowerUpsText)
        .Add("startingAmountRantTextStart", &TriggerGemTutorial1::startingAmountRantTextStart)
        .Add("startingAmountRantTextEnd", &TriggerGemTutorial1::startingAmountRantTextEnd);
}

void TriggerGemTutorial1::ShowObject(bool show) { ShowOverlay(OverlayObject(true), show); }

std::vector<Dialogue> TriggerGemTutorial1::ClosingLines() const {
    std::vector<Dialogue> lines = skippedTutorialDialogue;
    // Positions count from 0: with three lines, 0 to 2 replace the speech of that line, while -1
    // or 3 leaves the words unchanged.
    if (startingAmountRantPosition >= 0 && startingAmountRantPosition < static_cast<int>(lines.size()))
        lines[static_cast<std::size_t>(startingAmountRantPosition)].speech = unlimitedPowerUpsText;
    return lines;
}

void TriggerGemTutorial1::RefreshRevealGemControl() {
    UIControl* ui = UIControl::inst.Get();
    GameHost* game = GameSession::Current().game.Get();
    if (!ui) return;
    // The number is written only when both the counter and the game host exist; the panels below
    // are switched either way.
    if (ui->revealGemNumberUpdate && game) ui->revealGemNumberUpdate->UpdateText(game->RevealGemUsesLeft());
    UIControl::HideUIElement(ui->revealGemPlusUI);
    UIControl::ShowUIElement(ui->revealGemUnlimitedUI);
    UIControl::HideUIElement(ui->revealGemsInProgressUI);
    UIControl::ShowUIElement(ui->revealGemUI);
}

Sequence TriggerGemTutorial1::RunTutorial() {
    using Mode = GameSession::GameMode;
    GameSession& session = GameSession::Current();
    Hold(true);
    // Waits for the player to be given the scanner before stopping the controls. Stopping them
    // earlier would let that hand-over undo it.
    co_await Wait::Until([] { return GameSession::Current().mode == Mode::Scanning; });
    session.mode = Mode::StopControls;
    co_await Wait::Until([] { return GameSession::Current().initialTouch; });

    TutorialControls::EnablePanning(false);
    // Taken before any turning, so that the last stage can bring the player back to this view.
    const Quat recorded = TutorialControls::PlayerRotation();
    co_await TutorialControls::HideTools();

    // Each block raises stage as it ends, so later blocks follow on: a saved 0 runs all three,
    // while a saved 1 skips the free use and starts at the hunt.
    int stage = Progress().value_or(tutorialSteps);
    if (stage == 0) {
        co_await Speak(initialTutorialDialogue, showGemPositionFinish);
        ShowObject(false);
        // Granted before the refresh, which reads the uses left, so the number on the control is
        // read after the gift.
        if (TutorialHost* host = TutorialHost::Current()) host->GrantRevealGemUse();
        RefreshRevealGemControl();
        if (UIControl* ui = UIControl::inst.Get()) UIControl::ShowUIElement(ui->collectablePowerUpUI);
        // With no crystal to reveal in this section the press finds nothing: the stage moves on rather than
        // hold the section for ever.
        co_await Wait::Until([this] {
            GameHost* game = GameSession::Current().game.Get();
            return (game && game->RevealingGem()) || !GemToFind();
        });
        TutorialHost::CompleteStage(tutorialNo, 1, true);
        stage = 1;
    }
    if (stage == 1) {
        if (UIControl* ui = UIControl::inst.Get()) UIControl::HideUIElement(ui->collectablePowerUpUI);
        // Turn and speech run together, and both must be over before the scanner comes out.
        SequenceHandle turn =
            StartSequence(TutorialControls::RotatePlayer(math::Euler(gemLooktargetEuler), gemLookTime));
        co_await Speak(finishTutorialDialogue, -1);
        co_await turn;
        TutorialControls::EnableToolChange(false);
        co_await TutorialControls::BringScannerOut();
        GameSession::Current().mode = Mode::Scanning;
        co_await Wait::Until([this] { return !GemToFind(); });
        TutorialHost::CompleteStage(tutorialNo, 2, true);
        stage = 2;
    }
    if (stage == 2) {
        GameSession::Current().mode = Mode::StopControls;
        // Lifts the lock the hunt put on tool changes. A run resumed at this stage passes here
        // too, without having set it.
        TutorialControls::EnableToolChange(true);
        co_await TutorialControls::HideTools();
        SequenceHandle turn = StartSequence(TutorialControls::RotatePlayer(recorded, gemLookTime));
        co_await Speak(ClosingLines(), showGemPositionSkipped);
        co_await turn;
    }
    ShowObject(false);
    Hold(false);
    // Scanning is named outright because this run waited for that mode at its start and does not
    // fill in tookFrom.
    TutorialControls::GiveBack(Mode::Scanning);
    co_await TutorialControls::BringScannerOut();
    // Cleared after the scanner is out, so a trigger arriving during that wait is still refused.
    tutorialRunning = false;
    if (stage == 2) TutorialHost::CompleteStage(tutorialNo, 3, true);

    UIControl* ui = UIControl::inst.Get();
    // The hint that follows belongs to a run that went through the closing words; any other ends
    // here.
    if (!ui || stage != 2) co_return;
    UIControl::ShowUIElement(ui->findUI);
    co_await Wait::Until([] { return Input::PointerDown(); });
    // Looked up afresh, since the interface may have gone while waiting for the press.
    if (UIControl* u = UIControl::inst.Get()) UIControl::HideUIElement(u->findUI);
}

}  // namespace zv
