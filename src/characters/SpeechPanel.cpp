/*
 * Finds the dialogue panel by casting the session's interface object across to SpeechPanel, which
 * gives null when there is no such object or it does not implement the panel.
 */
#include "characters/SpeechPanel.h"

#include "player/TouchFeedback.h"
#include "session/GameSession.h"

namespace zv {

SpeechPanel* SpeechPanel::Current() { return dynamic_cast<SpeechPanel*>(GameSession::Current().ui.Get()); }

}  // namespace zv
