#pragma once

#include "platform/engine/Sequence.h"

namespace zv {

class GameControl;

// The reveal-gem power-up: a search for the level's crystal that looks in the current section and in each
// further one (of further levels too) until the crystal it revealed is collected. Its flags and the counts of
// uses live on the game controller with the rest of the saved progress, so a search still running when the
// game closes goes on after the next start. Uses are unlimited.
class RevealGemSearch {
public:
    explicit RevealGemSearch(GameControl& game) : game(game) {}

    // The reveal-gem button: counts a use and starts a search unless one is under way, then checks the
    // current section. A press while a check runs or a found crystal is on show does nothing more: parallel
    // checks would pop their toasts twice and reveal the same crystal again.
    void UseBuyRevealGems();
    // Looks for the level's crystal in the current section and reveals it, or says there is none here.
    Sequence CheckForGemsAndReveal();
    // Ends the search: the revealed crystal has been collected.
    void TurnOffFilter();
    // The button's badge: "in progress" during a search, otherwise the unlimited badge and the uses left.
    void ShowRevealGemControl();
    // Starts a check of the current section unless one is running.
    void StartCheck();
    // A check is looking at the current section now.
    bool Checking() const { return checking.IsRunning(); }

private:
    GameControl& game;
    SequenceHandle checking;
};

}  // namespace zv
