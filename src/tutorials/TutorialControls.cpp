/*
 * Lends the player's controls to a script and returns them. Take and GiveBack form a pair around
 * the session's mode: the caller keeps the mode Take returns and passes it to GiveBack at the end.
 * The sequences between them hide or show tools, turn the view and wait for a section, and they
 * finish quietly when the level, tools or player are absent.
 */
#include "tutorials/TutorialControls.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "player/PlayerCharacter.h"
#include "player/PlayerInput.h"
#include "session/Level.h"
#include "tools/ChangeTool.h"

namespace zv {

namespace {

Level* TutorialLevel() { return GameSession::Current().level.Get(); }

}  // namespace

TutorialControls::GameMode TutorialControls::Take() {
    GameSession& session = GameSession::Current();
    const GameMode before = session.mode;
    EnablePanning(false);
    // Finished is left in place here and in GiveBack, so a script cannot undo the end of a level.
    if (session.mode != GameMode::Finished) session.mode = GameMode::StopControls;
    return before;
}

bool TutorialControls::ToolsOut() {
    Level* level = TutorialLevel();
    SceneObject* switcher = level ? level->ToolSwitcherObject() : nullptr;
    return switcher && switcher->ActiveInHierarchy();
}

Sequence TutorialControls::HideTools() {
    Level* level = TutorialLevel();
    if (!level || !ToolsOut()) co_return;
    const float wait = level->ToolSwapTime();
    level->HideAllTools(0);
    if (wait > 0) co_await Wait::Seconds(wait);
    // The hide can outlast the swap time by a frame; the tools must not come back before it has finished.
    Ref<ChangeTool> tools = level->changeTool;
    co_await Wait::While([tools] { return tools && tools->Hiding(); });
}

Sequence TutorialControls::BringScannerOut() {
    Level* level = TutorialLevel();
    Ref<ChangeTool> tools = level ? level->changeTool : Ref<ChangeTool>();
    if (!tools) co_return;
    const float wait = tools->swapTime;
    if (!tools->IsActiveAndEnabled()) {
        // Switched on, it grows in with the scanner out.
        tools->Owner()->SetActive(true);
        if (wait > 0) co_await Wait::Seconds(wait);
    } else {
        SequenceHandle swap = tools->StartSequence(tools->SwapTools(true));
        co_await swap;
    }
}

void TutorialControls::EnablePanning(bool enabled) {
    if (PlayerInput* input = GameSession::Current().playerInput.Get()) input->DisablePanning(!enabled);
}

void TutorialControls::EnableToolChange(bool enabled) {
    if (PlayerInput* input = GameSession::Current().playerInput.Get()) input->DisableToolChange(!enabled);
}

void TutorialControls::GiveBack(GameMode mode) {
    GameSession& session = GameSession::Current();
    // Both input switches are restored before the Finished check, so they come back even when the
    // mode is left alone.
    EnableToolChange(true);
    EnablePanning(true);
    if (session.mode == GameMode::Finished) return;
    // If the controls were already stopped when Take ran, it returned StopControls, and writing
    // that back would leave the player stuck. An action level then gets Shooting; any other level,
    // or no level, gets Scanning.
    if (mode == GameMode::StopControls || mode == GameMode::Finished) {
        Level* level = TutorialLevel();
        mode = level && level->isActionLevel ? GameMode::Shooting : GameMode::Scanning;
    }
    session.mode = mode;
}

Quat TutorialControls::PlayerRotation() {
    Level* level = TutorialLevel();
    PlayerCharacter* rig = level ? level->levelPlayer.Get() : nullptr;
    return rig ? rig->Owner()->Rotation() : math::Identity();
}

Sequence TutorialControls::RotatePlayer(Quat endRotation, float lookTime) {
    Level* level = TutorialLevel();
    Ref<PlayerCharacter> rig = level ? level->levelPlayer : Ref<PlayerCharacter>();
    if (!rig) co_return;
    const Quat start = rig->Owner()->Rotation();
    // With lookTime 2, the blend is at a quarter after 0.5 seconds. A lookTime of zero skips the
    // loop, so nothing is divided by zero and the end rotation is set at once.
    for (float elapsed = 0; elapsed < lookTime; elapsed += Time::DeltaTime()) {
        // The player can be unloaded between frames, so the reference is tested on each pass.
        if (!rig) co_return;
        rig->Owner()->SetRotation(math::Nlerp(start, endRotation, elapsed / lookTime));
        co_await Wait::NextFrame();
    }
    // The loop stops before the fraction reaches 1, so the exact end rotation is set here.
    if (rig) rig->Owner()->SetRotation(endRotation);
}

Sequence TutorialControls::ReachSection(int section, bool& reached) {
    reached = false;
    co_await Wait::Until([] { return GameSession::Current().level.Get() != nullptr; });
    Level* level = GameSession::Current().level.Get();
    if (!level || section < level->currentSection) co_return;
    // The level is looked up afresh at each check, since the pointer taken above may not outlive
    // the wait.
    co_await Wait::Until([section] {
        Level* l = GameSession::Current().level.Get();
        return !l || l->currentSection == section;
    });
    // The wait ends on arrival or on the loss of the level; a level still present means the
    // section came.
    reached = GameSession::Current().level.Get() != nullptr;
}

}  // namespace zv
