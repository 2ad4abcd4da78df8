/*
 * Runs the hidden-crystal tutorial as a chain of sequences. Start launches Arm, which waits for
 * the section and then holds it open; Trigger launches RunTutorial, which takes the controls,
 * speaks, lets the player hunt for the crystal and hands everything back through Finish. Offered
 * decides whether either of them does anything. The hold is a flag shared through TutorialHost,
 * and the holding field remembers that this tutorial set it. TriggerGemTutorial1 reuses the
 * helpers and overrides RunTutorial and ShowObject.
 */
#include "tutorials/TriggerGemTutorial0.h"

#include "collectables/CollectablePowerCrystal.h"
#include "platform/data/Fields.h"
#include "platform/engine/SceneObject.h"
#include "session/Campaign.h"
#include "session/Level.h"
#include "tutorials/TutorialControls.h"
#include "tutorials/TutorialHost.h"
#include "ui/DisplayReward.h"
#include "ui/UIControl.h"

namespace zv {

void TriggerGemTutorial0::DescribeFields(FieldTable<TriggerGemTutorial0>& t) {
    t.Inherit<Triggerable>();
    t.Add("nameNPC", &TriggerGemTutorial0::nameNPC)
        .Add("mySection", &TriggerGemTutorial0::mySection)
        .Add("initialTutorialDialogue", &TriggerGemTutorial0::initialTutorialDialogue)
        .Add("finishTutorialDialogue", &TriggerGemTutorial0::finishTutorialDialogue)
        .Add("skippedTutorialDialogue", &TriggerGemTutorial0::skippedTutorialDialogue)
        .Add("showGemPositionFinish", &TriggerGemTutorial0::showGemPositionFinish)
        .Add("showGemPositionSkipped", &TriggerGemTutorial0::showGemPositionSkipped)
        .Add("tutorialGem", &TriggerGemTutorial0::tutorialGem)
        .Add("gemLookTime", &TriggerGemTutorial0::gemLookTime)
        .Add("gemLooktargetEuler", &TriggerGemTutorial0::gemLooktargetEuler)
        .Add("tutorialNo", &TriggerGemTutorial0::tutorialNo)
        .Add("tutorialSteps", &TriggerGemTutorial0::tutorialSteps);
}

std::optional<int> TriggerGemTutorial0::Progress() const { return TutorialHost::Progress(tutorialNo); }

// Progress counts finished stages: with tutorialSteps at 1, a progress of 0 is offered and 1 is
// not. A tutorial number without progress, or a session without a campaign, is not offered.
bool TriggerGemTutorial0::Offered() const {
    const std::optional<int> progress = Progress();
    return GameSession::Current().campaign && progress && *progress < tutorialSteps;
}

void TriggerGemTutorial0::Start() { StartSequence(Arm()); }

void TriggerGemTutorial0::Hold(bool hold) {
    holding = hold;
    TutorialHost::SetActive(hold);
}

void TriggerGemTutorial0::OnDestroy() {
    // Clears the shared flag only if this tutorial set it, so destroying one that never held
    // leaves another's hold alone.
    if (holding) TutorialHost::SetActive(false);
    holding = false;
}

Sequence TriggerGemTutorial0::Arm() {
    if (!Offered()) co_return;
    bool reached = false;
    co_await TutorialControls::ReachSection(mySection, reached);
    if (!reached) co_return;
    // Held from here: the section cannot complete until the tutorial lets it go. A tutorial already done
    // (fired and finished before this frame) holds nothing.
    if (Offered()) Hold(true);
}

void TriggerGemTutorial0::Trigger() {
    // tutorialRunning refuses a second trigger, or a reset, while the first run is still going.
    if (!Offered() || tutorialRunning) return;
    tutorialRunning = true;
    running = StartSequence(RunTutorial());
}

bool TriggerGemTutorial0::GemToFind() const {
    CollectablePowerCrystal* gem = tutorialGem.Get();
    Level* level = GameSession::Current().level.Get();
    // A crystal of another section is out of the scanner's reach here: waiting for it would hold the section.
    return gem && level && !gem->IsCollected() && !gem->PreviouslyCollected() &&
           gem->mySection == level->currentSection;
}

// Gives an empty reference when there is no level or reward display. ShowOverlay makes the same
// lookup and then does nothing, so the empty reference goes no further.
Ref<SceneObject> TriggerGemTutorial0::OverlayObject(bool powerUp) const {
    Level* level = GameSession::Current().level.Get();
    DisplayReward* display = level ? level->displayReward.Get() : nullptr;
    if (!display) return {};
    return powerUp ? display->tutorialGemPowerup : display->tutorialGem;
}

void TriggerGemTutorial0::ShowOverlay(const Ref<SceneObject>& object, bool show) {
    Level* level = GameSession::Current().level.Get();
    if (DisplayReward* display = level ? level->displayReward.Get() : nullptr)
        display->DisplayOverlayObject(object, show, false);
}

void TriggerGemTutorial0::ShowObject(bool show) { ShowOverlay(OverlayObject(false), show); }

Sequence TriggerGemTutorial0::Speak(std::vector<Dialogue> lines, int pictureAt) {
    // The picture appears with the line whose index equals pictureAt; -1 is passed where no
    // picture is wanted. ShowObject is virtual, so a derived tutorial shows its own picture from
    // here.
    co_await UIControl::SpeechSequence(nameNPC, std::move(lines), [this, pictureAt](const Dialogue&, int index) {
        if (index == pictureAt) ShowObject(true);
    });
}

void TriggerGemTutorial0::Finish(int stage, bool save) {
    ShowObject(false);
    Hold(false);
    tutorialRunning = false;
    TutorialHost::CompleteStage(tutorialNo, stage, save);
    TutorialControls::GiveBack(tookFrom);
}

Sequence TriggerGemTutorial0::RunTutorial() {
    using Mode = GameSession::GameMode;
    // Repeats the hold that Arm makes, because the trigger may fire before Arm has got that far.
    Hold(true);
    // The section's run hands the controls to the player when its ride ends; the tutorial takes them from there,
    // so the run cannot hand them out again in the middle of its speech.
    co_await Wait::Until([] { return GameSession::Current().mode != Mode::StopControls; });
    // Kept for Finish, which gives the controls back in the mode they were taken from.
    tookFrom = TutorialControls::Take();
    co_await TutorialControls::HideTools();

    Campaign* campaign = GameSession::Current().campaign.Get();
    // A crystal the campaign already has leaves nothing to hunt for, so this path speaks, finishes
    // the stage and returns the scanner.
    if (campaign && campaign->CheckPowerCrystalCollected(std::nullopt, false)) {
        co_await Speak(skippedTutorialDialogue, showGemPositionSkipped);
        Finish(1, false);
        co_await TutorialControls::BringScannerOut();
        co_return;
    }

    // The turn runs alongside the speech. Awaiting it afterwards makes the scanner wait for
    // whichever of the two takes longer.
    SequenceHandle turn = StartSequence(TutorialControls::RotatePlayer(math::Euler(gemLooktargetEuler), gemLookTime));
    co_await Speak(initialTutorialDialogue, -1);
    co_await turn;
    co_await TutorialControls::BringScannerOut();

    GameSession::Current().mode = Mode::Scanning;
    if (CollectablePowerCrystal* gem = tutorialGem.Get()) gem->RevealCollectable(true);
    // Tool changes stay locked during the hunt so the player keeps the scanner; the matching call
    // below must unlock them.
    TutorialControls::EnableToolChange(false);
    // Ends when the crystal is collected, and also when it is gone or belongs to another section,
    // so the section is not held for something that cannot be found.
    co_await Wait::Until([this] { return !GemToFind(); });

    GameSession::Current().mode = Mode::StopControls;
    TutorialControls::EnableToolChange(true);
    co_await TutorialControls::HideTools();
    co_await Speak(finishTutorialDialogue, showGemPositionFinish);
    Finish(1, false);
    co_await TutorialControls::BringScannerOut();
}

}  // namespace zv
