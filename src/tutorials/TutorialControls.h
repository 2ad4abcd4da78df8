#pragma once

#include "platform/engine/Math.h"
#include "platform/engine/Sequence.h"
#include "session/GameSession.h"

namespace zv {

// What every scripted tutorial does with the player's controls: takes the mode, panning and tools while it
// speaks, turns the view, and gives everything back when it ends, so no ending (finished, skipped or cut
// short) leaves the player with the controls stopped.
class TutorialControls {
public:
    using GameMode = GameSession::GameMode;

    // Stops the controls and panning; returns the mode taken over.
    static GameMode Take();
    // Hides the tools if the switcher is out and waits the swap time.
    static Sequence HideTools();
    // Switches the tool switcher on (or swaps to the scanner) and waits for it.
    static Sequence BringScannerOut();
    static void EnablePanning(bool enabled);
    static void EnableToolChange(bool enabled);
    // The mode, the tool change and panning back to the player: `mode` unless that stopped the controls, when
    // the level's own mode for play is given (Scanning, or Shooting in an action level).
    static void GiveBack(GameMode mode);
    // Turns the player's rig to the world rotation in `lookTime` game seconds.
    static Sequence RotatePlayer(Quat endRotation, float lookTime);
    static Quat PlayerRotation();
    static bool ToolsOut();
    // Waits for a level, then for `section` to be its current one. `reached` says whether it came: false when the
    // level is already past that section or has gone.
    static Sequence ReachSection(int section, bool& reached);
};

}  // namespace zv
