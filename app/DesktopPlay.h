#pragma once

#include "Autoplay.h"
#include "Commands.h"
#include "Runtime.h"

namespace zv {
class Preferences;
}

namespace zv::app {

struct WindowSize {
    int width = 0;
    int height = 0;
};
// Below this many points either way a remembered window is not restored.
inline constexpr int kSmallestWindow = 200;
// The window size the player's settings remember, else the one given.
WindowSize RestoredWindowSize(const Preferences& saved, int width, int height);

// What PlayWindowed returns when no window could be opened, so the caller runs headless instead.
inline constexpr int kNoWindow = -1;

// Whether this build has the window backend and a display to show it on.
bool DisplayAvailable();
// The game in a window, with sound and the desktop services, until the window closes.
int PlayWindowed(Runtime& runtime, const PlayOptions& options);
// Runs headless to `options.atFrame` and writes what the window would show to `options.screenshot`.
int Screenshot(Runtime& runtime, const PlayOptions& options);
// The autoplay bot plays headless as it always does, while frame `options.atFrame` is drawn offscreen and
// written to `options.screenshot`. Fails when the bot stops before that frame.
int AutoplayScreenshot(Runtime& runtime, const PlayOptions& options, Autoplay::Options bot);

}  // namespace zv::app
