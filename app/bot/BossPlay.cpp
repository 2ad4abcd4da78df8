#include "Autoplay.h"

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Text.h"
#include "scripted_actions/SAAlienKingContainment.h"
#include "ui/UIControl.h"
#include "ui/UITalkText.h"

namespace zv::app {
namespace {

// Nearer than this, a person is on the player's doorstep: the crowds of every level stand farther off.
constexpr float kThreatDepth = 6.5f;
// As for anyone scanned: past this many frames without a verdict the window gives up on them.
constexpr int kThreatScanTries = 90;
// A reader's time with a line before tapping it away (a single tap after half a second skips it).
constexpr int kReadFrames = 75;
// The longest a containment cell takes to show how it ended: every bolt and battery step, the rants, the wait.
constexpr int kEndingFrames = 60 * 60;

}  // namespace

// A known alien this close is already the nearest target of the gun; only the unread need seeing to.
const ScreenView::Person* Autoplay::ThreatInSight(const ScreenView& view) {
    const ScreenView::Person* nearest = nullptr;
    for (const ScreenView::Person& p : view.people) {
        if (p.depth >= kThreatDepth) continue;
        const Known* k = Find(p.root.Get());
        if (k && (k->kind != Kind::Unknown || k->scanTries >= kThreatScanTries)) continue;
        if (!nearest || p.depth < nearest->depth) nearest = &p;
    }
    return nearest;
}

std::string Autoplay::AwaitContainmentEnding() {
    if (Engine::Current().FindObjectsOfType<SAAlienKingContainment>().empty()) return {};
    // The level may be won while the cell is still at work: its ending is waited for (the outcome screens wait too).
    std::string ending = ContainmentEnding();
    for (int i = 0; ending.empty() && i < kEndingFrames; ++i) {
        Step();
        ending = ContainmentEnding();
    }
    return ending;
}

std::string Autoplay::ContainmentEnding() {
    auto shown = [](const SceneObject* o) { return o && o->ActiveInHierarchy(); };
    for (const SAAlienKingContainment* cell : Engine::Current().FindObjectsOfType<SAAlienKingContainment>()) {
        const Text* contained = cell->alienKingContainedText.Get();
        const Text* insufficient = cell->insufficientPowerText.Get();
        if (contained && shown(contained->Owner())) return "contained";
        if ((insufficient && shown(insufficient->Owner())) || shown(cell->brokenDoor.Get())) return "escaped";
    }
    return {};
}

bool Autoplay::ReadDialogue() {
    const UIControl* ui = UIControl::inst.Get();
    const UITransition* panel = ui ? ui->alienKingUI.Get() : nullptr;
    if (!panel || !panel->Owner()->ActiveInHierarchy()) {
        dialogueFrames = 0;
        dialogueLine.clear();
        return false;
    }
    const UITalkText* talk = ui->alienKingTalkText.Get();
    const Text* text = talk ? talk->talkText.Get() : nullptr;
    const std::string line = text ? text->GetText() : std::string();
    if (line != dialogueLine) {
        dialogueLine = line;
        dialogueFrames = 0;
    }
    if (++dialogueFrames < kReadFrames) {
        Step();
        return true;
    }
    dialogueFrames = 0;
    Tap(ScreenSize() * 0.5f, 2);
    return true;
}

}  // namespace zv::app
