/*
 * Finds the crystal counters by casting the session's interface object, giving null when the cast
 * fails.
 */
#include "scripted_actions/CrystalCounterDisplay.h"

#include "player/TouchFeedback.h"
#include "session/GameSession.h"

namespace zv {

CrystalCounterDisplay* CrystalCounterDisplay::Current() {
    return dynamic_cast<CrystalCounterDisplay*>(GameSession::Current().ui.Get());
}

}  // namespace zv
