/*
 * Drives on-screen hints for one target, frame by frame and without taking the controls. Trigger
 * starts ScanStage, which loops first until the target is scanned and then until it is no longer
 * live. On each pass CheckReady decides whether to go on and clears the display if not, while
 * DisplayTutorials moves the outlines, arrow and hints towards what the current mode calls for.
 * The triggered flag ties it together: ResetTrigger clears it and the running stage stops itself.
 */
#include "tutorials/TutorialHelper.h"

#include "characters/Character.h"
#include "characters/ShootableObject.h"
#include "platform/data/Fields.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/render/Outline.h"
#include "platform/ui/Text.h"
#include "session/GameSession.h"
#include "session/Level.h"
#include "tools/ChangeTool.h"
#include "tutorials/SwerveTutorial.h"
#include "tutorials/TutorialHost.h"
#include "ui/UIControl.h"

#include <algorithm>

namespace zv {

void TutorialHelper::DescribeFields(FieldTable<TutorialHelper>& t) {
    t.Inherit<ScanTutorial>();
    t.Add("outlines", &TutorialHelper::outlines)
        .Add("outlinedCharacter", &TutorialHelper::outlinedCharacter)
        .Add("outlinedShootableObject", &TutorialHelper::outlinedShootableObject)
        .Add("zapTutorialString", &TutorialHelper::zapTutorialString)
        .Add("outlineWidth", &TutorialHelper::outlineWidth)
        .Add("outlineDisplaySpeed", &TutorialHelper::outlineDisplaySpeed)
        .Add("tutorialNo", &TutorialHelper::tutorialNo)
        .Add("anyScan", &TutorialHelper::anyScan)
        .Add("showSwerveHand", &TutorialHelper::showSwerveHand);
}

void TutorialHelper::Start() {
    if (TutorialHost* host = TutorialHost::Current(); host && host->MinimalUI()) {
        // Leaving before the subscription keeps listening false, so OnDisable has nothing to undo.
        Destroy(this);
        return;
    }
    // Outlines start switched off; DisplayTutorials enables them when a hint is first due.
    for (const Ref<Outline>& outline : outlines)
        if (outline) outline->SetEnabled(false);
    StartSequence(StartUp());
    GameSession::Current().OnScannerControl.Subscribe(this, &TutorialHelper::OnScannerControl);
    listening = true;
}

void TutorialHelper::OnDisable() {
    if (listening) GameSession::Current().OnScannerControl.Unsubscribe(this, &TutorialHelper::OnScannerControl);
    listening = false;
}

void TutorialHelper::OnScannerControl(bool scannerOn, Vec3) {
    // The first hold is remembered for good, even if it comes before Trigger, so a player who has
    // already used the scanner is not shown the hand.
    if (!scannerOn || held) return;
    held = true;
    if (showSwerveHand && triggered) ShowSwerveHand(false);
}

void TutorialHelper::ShowSwerveHand(bool show) {
    SwerveTutorial* hand = Engine::Current().FindObjectOfType<SwerveTutorial>(true);
    if (!hand) return;
    // ScanStage calls this each frame, so both branches test the present state first: an active
    // hand is not switched on again, and one whose show flag is down is not told to hide twice.
    if (show && !hand->Owner()->ActiveSelf())
        hand->Owner()->SetActive(true);
    else if (!show && hand->Owner()->ActiveInHierarchy() && hand->show)
        hand->HideTutorial();
}

Sequence TutorialHelper::StartUp() {
    co_await Wait::Until([] { return GameSession::Current().level.Get() != nullptr; });
    if (UIControl* ui = UIControl::inst.Get(); ui && ui->zapTutorialText)
        ui->zapTutorialText->SetText(zapTutorialString);
}

void TutorialHelper::Trigger() {
    const std::optional<int> progress = TutorialHost::Progress(tutorialNo);
    // Progress 0 or 1 lets the stage start; 2 or more, or no progress at all, turns it down. Since
    // triggered stays set when a stage ends, a second call does nothing until ResetTrigger clears
    // it.
    if (!progress || *progress > 1 || triggered) return;
    triggered = true;
    tutorialObjectScanned = false;
    zapping = false;
    stage = StartSequence(ScanStage());
}

void TutorialHelper::ResetTrigger() {
    TutorialHost::CompleteStage(tutorialNo, 1, true);
    // A running stage sees this at its next check and turns everything off.
    triggered = false;
}

// Not a plain query: a false answer also removes the arrow, outlines, hand and hints. At least one
// target must be set, and each one that is set must be live. With a character in Default status
// and a destroyed object, the answer is false.
bool TutorialHelper::CheckReady() {
    const bool hasTarget = outlinedCharacter || outlinedShootableObject;
    const bool characterLive =
        !outlinedCharacter || outlinedCharacter->GetCurrentStatus() == Character::Status::Default;
    const bool objectLive = !outlinedShootableObject || !outlinedShootableObject->isDestroyed;
    if (hasTarget && characterLive && objectLive && triggered) return true;

    ShowArrow(false);
    for (const Ref<Outline>& outline : outlines)
        if (outline) outline->SetEnabled(false);
    if (showSwerveHand) ShowSwerveHand(false);
    DisplayTutorials(false, false);
    // Showing neither hint asks for the arrow; a helper that is done wants none.
    ShowArrow(false);
    return false;
}

void TutorialHelper::DisplayTutorials(bool showFind, bool showZap) {
    // Scaling by frame time makes the speed independent of frame rate. At speed 32 and width 16,
    // an outline growing from 0 is full after half a second.
    const float step = outlineDisplaySpeed * Time::DeltaTime();
    if (showFind || showZap) {
        ShowArrow(false);
        for (const Ref<Outline>& outline : outlines) {
            if (!outline) continue;
            outline->SetEnabled(true);
            outline->width = std::min(outlineWidth, outline->width + step);
        }
    } else {
        // Neither hint applies when the mode does not suit the current stage, so the arrow points
        // at the tool change instead.
        ShowArrow(true);
        for (const Ref<Outline>& outline : outlines) {
            if (!outline || !outline->Enabled()) continue;
            outline->width = std::max(0.0f, outline->width - step);
            // The outline shrinks over several frames and is disabled once its width reaches zero,
            // so it does not vanish abruptly.
            if (outline->width <= 0) outline->SetEnabled(false);
        }
    }
    if (UIControl* ui = UIControl::inst.Get()) {
        ShowHint(ui->findUI, showFind);
        ShowHint(ui->zapUI, showZap);
    }
}

Sequence TutorialHelper::ScanStage() {
    using Mode = GameSession::GameMode;
    co_await Wait::Until([] { return GameSession::Current().mode == Mode::Scanning; });
    for (;;) {
        // The scan is tested before CheckReady, so a finished scan moves on to the zap stage
        // without another round of find hints.
        if (tutorialObjectScanned) break;
        if (!CheckReady()) co_return;
        const bool scanning = GameSession::Current().mode == Mode::Scanning;
        DisplayTutorials(scanning, false);
        if (showSwerveHand) ShowSwerveHand(scanning && !held);
        co_await Wait::NextFrame();
    }
    if (showSwerveHand) ShowSwerveHand(false);
    zapping = true;
    // There is no separate test for a zap: the stage ends when CheckReady finds the target no
    // longer live or triggered cleared. Until then Shooting shows the zap hint, and another mode
    // brings up the arrow.
    while (CheckReady()) {
        DisplayTutorials(false, GameSession::Current().mode == Mode::Shooting);
        co_await Wait::NextFrame();
    }
    zapping = false;
}

void TutorialHelper::ShowArrow(bool show) {
    Level* level = GameSession::Current().level.Get();
    if (ChangeTool* tools = level ? level->changeTool.Get() : nullptr) tools->ShowArrowPrompt(show);
}

void TutorialHelper::ShowHint(const Ref<UITransition>& hint, bool show) {
    UITransition* element = hint.Get();
    if (!element) return;
    // The hints are refreshed each frame, so a transition is requested only when the wanted state
    // differs from the shown one; otherwise it would be requested again on every pass.
    const bool shown = element->Owner()->ActiveInHierarchy() && element->show;
    if (show && !shown)
        UIControl::ShowUIElement(hint);
    else if (!show && element->Owner()->ActiveInHierarchy() && element->show)
        UIControl::HideUIElement(hint);
}

}  // namespace zv
