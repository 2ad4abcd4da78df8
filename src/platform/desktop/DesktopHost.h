#pragma once

#include "platform/desktop/GamepadRumble.h"
#include "platform/desktop/SdlEventTranslator.h"

#include <chrono>

namespace zv {

class DesktopWindow;
class Engine;
class GlRenderer;

// The window's frame loop: events into the pointer, back key, focus and pause; one engine step of
// the real time passed (none while the window is in the background); the frame drawn and shown, held to
// the game's target frame rate.
// While the desktop advert shows, it gets the pointer and the back key instead of the game.
class DesktopHost {
public:
    DesktopHost(Engine& engine, DesktopWindow& window, GlRenderer& renderer);

    // Until the window closes or the game quits; stops after `maxFrames` when above 0. Returns the
    // frames run. In a browser the page runs the frames from then on and this never returns.
    int Run(int maxFrames = 0);
    // One frame with the given step; false once the window was closed.
    bool Frame(float realDeltaSeconds);

    // Longest step handed to the engine, so a stall does not throw the game forward.
    static constexpr float kMaxStep = 0.1f;

private:
    void PumpEvents();
    void Apply(const SdlEventTranslator::Action& action);

    Engine& engine;
    DesktopWindow& window;
    GlRenderer& renderer;
    SdlEventTranslator translator;
    GamepadRumble rumble;
    bool closed = false;
    bool focused = true;
};

}  // namespace zv
