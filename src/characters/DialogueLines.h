#pragma once

#include "characters/Dialogue.h"
#include "platform/engine/Sequence.h"

#include <functional>
#include <vector>

namespace zv {

// The one loop that speaks dialogue lines on the speech panel, for the rant, the extra rants, talking
// people and the interface's speech sequence. Each line is typed out, then ends at its time limit (game
// time) or a tap: a tap after the first half second skips at once, an earlier one only arms the skip.
class DialogueLines {
public:
    static constexpr float kSkipGuard = 0.5f;
    static constexpr float kShakeTime = 0.5f;
    // Game time a line may run short by, so a line of exactly N frames does not run one frame over.
    static constexpr float kTimeTolerance = 1e-4f;
    // Six spaces: spoken to reset the typing before the first line.
    static constexpr const char* kBlankSpeech = "      ";

    // What a speaker adds as each line starts (an animation, an expression, a picture); may be empty.
    using LineStart = std::function<void(const Dialogue& line, int index)>;

    // Empty entries are skipped; the next line starts on the frame after one ends.
    static Sequence Run(std::vector<Dialogue> lines, LineStart onLine);
};

}  // namespace zv
