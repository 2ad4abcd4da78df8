#include "characters/DialogueLines.h"

#include "characters/SpeechPanel.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "player/CameraControl.h"
#include "session/GameSession.h"

namespace zv {

Sequence DialogueLines::Run(std::vector<Dialogue> lines, LineStart onLine) {
    for (size_t i = 0; i < lines.size(); ++i) {
        const Dialogue& line = lines[i];
        if (line.speech.empty()) continue;
        if (onLine) onLine(line, static_cast<int>(i));
        if (SpeechPanel* panel = SpeechPanel::Current()) panel->Speak(line.speech);
        if (line.screenShake)
            if (CameraControl* camera = GameSession::Current().ActiveCamera()) camera->CameraShake(kShakeTime);
        // Measured on the game clock rather than summed frame by frame, so a line of exactly N frames
        // does not run one frame over.
        const double lineStart = Time::GameTime();
        float elapsed = 0;
        bool armed = false;
        while (elapsed < line.maxWaitTime - kTimeTolerance) {
            co_await Wait::NextFrame();
            elapsed = static_cast<float>(Time::GameTime() - lineStart);
            if (!Input::PointerDown()) continue;
            if (elapsed > kSkipGuard || armed) break;
            armed = true;
        }
        co_await Wait::NextFrame();
    }
}

}  // namespace zv
