/*
 * Gives tutorials one checked way to the running controller's progress list and tutorial flag.
 * Each static looks the controller up through Current and copes with its absence, so callers need
 * no null checks of their own. CompleteStage builds on SetProgress and then reports and saves.
 */
#include "tutorials/TutorialHost.h"

#include "platform/data/ReadContext.h"
#include "platform/engine/Log.h"
#include "session/GameHost.h"
#include "session/GameSession.h"

namespace zv {

// Level data is checked against the constant, so 0 to 3 pass; Progress and SetProgress check
// against the real size of the list.
void TutorialHost::CheckTutorialNo(int tutorialNo, ReadContext& ctx) {
    if (ValidTutorialNo(tutorialNo, kTutorialCount)) return;
    FieldPathScope at(ctx, "tutorialNo");
    ctx.Error(fmt::format("tutorial {0} is out of range (0 to {1})", tutorialNo, kTutorialCount - 1));
}

// The cast gives null when there is no game object or when it does not implement this interface.
TutorialHost* TutorialHost::Current() { return dynamic_cast<TutorialHost*>(GameSession::Current().game.Get()); }

std::optional<int> TutorialHost::Progress(int tutorialNo) {
    TutorialHost* host = Current();
    if (!host) return std::nullopt;
    const std::vector<int>& progress = host->TutorialProgress();
    if (!ValidTutorialNo(tutorialNo, static_cast<int>(progress.size()))) {
        Log::Error("Tutorial {0} out of range (0 to {1})", tutorialNo, static_cast<int>(progress.size()) - 1);
        return std::nullopt;
    }
    return progress[static_cast<std::size_t>(tutorialNo)];
}

bool TutorialHost::SetProgress(int tutorialNo, int value) {
    TutorialHost* host = Current();
    if (!host) return false;
    std::vector<int>& progress = host->TutorialProgress();
    if (!ValidTutorialNo(tutorialNo, static_cast<int>(progress.size()))) {
        Log::Error("Tutorial {0} out of range (0 to {1})", tutorialNo, static_cast<int>(progress.size()) - 1);
        return false;
    }
    progress[static_cast<std::size_t>(tutorialNo)] = value;
    return true;
}

void TutorialHost::CompleteStage(int tutorialNo, int stageNo, bool save) {
    if (!SetProgress(tutorialNo, stageNo)) return;
    // No null check is needed: SetProgress has just succeeded, which it cannot do without a
    // controller. Saving comes last, so the new value is included.
    TutorialHost* host = Current();
    host->SendTutorialEvent(tutorialNo, stageNo);
    if (save) host->SaveTutorials();
}

void TutorialHost::SetActive(bool active) {
    if (TutorialHost* host = Current()) host->SetTutorialActive(active);
}

bool TutorialHost::Active() {
    TutorialHost* host = Current();
    return host && host->TutorialActive();
}

}  // namespace zv
