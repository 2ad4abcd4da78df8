/*
 * Runs a scripted portal lesson in two parts that share the controller's tutorial flag. Start
 * launches Arm, which waits for the chosen section and raises the flag. Trigger launches
 * RunTutorial, which takes the controls, speaks while the view turns, brings the scanner out and
 * waits on the portal before handing the controls back. Both entry points ask Offered first, so a
 * finished tutorial does nothing.
 */
#include "tutorials/TriggerPortalTutorial.h"

#include "collectables/BonusLevelEntrance.h"
#include "platform/data/Fields.h"
#include "session/Level.h"
#include "tutorials/TutorialControls.h"
#include "tutorials/TutorialHost.h"
#include "ui/UIControl.h"

namespace zv {

void TriggerPortalTutorial::DescribeFields(FieldTable<TriggerPortalTutorial>& t) {
    t.Inherit<Triggerable>();
    t.Add("nameNPC", &TriggerPortalTutorial::nameNPC)
        .Add("mySection", &TriggerPortalTutorial::mySection)
        .Add("initialTutorialDialogue", &TriggerPortalTutorial::initialTutorialDialogue)
        .Add("tutorialPortal", &TriggerPortalTutorial::tutorialPortal)
        .Add("portalLookTime", &TriggerPortalTutorial::portalLookTime)
        .Add("portalLooktargetEuler", &TriggerPortalTutorial::portalLooktargetEuler)
        .Add("tutorialNo", &TriggerPortalTutorial::tutorialNo)
        .Add("tutorialSteps", &TriggerPortalTutorial::tutorialSteps);
}

// With tutorialSteps at 1, progress 0 offers the tutorial and progress 1 does not. A missing
// progress (no controller, or a bad number) counts as not offered.
bool TriggerPortalTutorial::Offered() const {
    const std::optional<int> progress = TutorialHost::Progress(tutorialNo);
    return GameSession::Current().campaign && progress && *progress < tutorialSteps;
}

void TriggerPortalTutorial::Hold(bool hold) {
    holding = hold;
    TutorialHost::SetActive(hold);
}

void TriggerPortalTutorial::OnDestroy() {
    // The flag belongs to the controller, so it is lowered here only when this object raised it;
    // another tutorial's hold is left alone.
    if (holding) TutorialHost::SetActive(false);
    holding = false;
}

void TriggerPortalTutorial::Start() { StartSequence(Arm()); }

Sequence TriggerPortalTutorial::Arm() {
    // A tutorial already done leaves the funnel's links alone.
    if (!Offered()) co_return;
    if (TutorialHost* host = TutorialHost::Current()) host->SetBonusResumeSection(1);
    bool reached = false;
    co_await TutorialControls::ReachSection(mySection, reached);
    if (!reached) co_return;
    // Progress may have changed during the wait, so it is asked again before the section is held.
    if (Offered()) Hold(true);
}

void TriggerPortalTutorial::Trigger() {
    if (!Offered() || tutorialRunning) return;
    tutorialRunning = true;
    StartSequence(RunTutorial());
}

void TriggerPortalTutorial::ResetTrigger() {
    TutorialHost::CompleteStage(tutorialNo, 1, false);
    Hold(false);
}

Sequence TriggerPortalTutorial::RunTutorial() {
    using Mode = GameSession::GameMode;
    Hold(true);
    // While another script has the controls stopped, Take would return StopControls and the real
    // mode of play would be lost to GiveBack.
    co_await Wait::Until([] { return GameSession::Current().mode != Mode::StopControls; });
    const Mode tookFrom = TutorialControls::Take();
    co_await TutorialControls::HideTools();

    SequenceHandle turn =
        StartSequence(TutorialControls::RotatePlayer(math::Euler(portalLooktargetEuler), portalLookTime));
    co_await UIControl::SpeechSequence(nameNPC, initialTutorialDialogue, {});
    // Turn and speech run side by side; this waits out the turn if it is the longer of the two.
    co_await turn;
    co_await TutorialControls::BringScannerOut();

    GameSession::Current().mode = Mode::Scanning;
    TutorialControls::EnableToolChange(false);
    TutorialHost* host = TutorialHost::Current();
    if (host) host->SetBonusResumeSection(2);
    // Without its portal the tutorial has nothing to wait for; it must not hold the section.
    co_await Wait::Until([this] { return !tutorialPortal || tutorialPortal->portalDeclined; });

    // The controller is looked up again because the wait above can span many frames.
    if ((host = TutorialHost::Current())) host->SetBonusResumeSection(1);
    Hold(false);
    tutorialRunning = false;
    TutorialHost::CompleteStage(tutorialNo, 1, false);
    TutorialControls::GiveBack(tookFrom);
}

}  // namespace zv
