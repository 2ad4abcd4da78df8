/*
 * Turns window events into game input and runs the engine and renderer once per frame. Run repeats
 * Frame, which drains the SDL queue through the translator into Apply, steps the engine, then
 * draws and presents. Apply communicates with Frame through two flags: closed ends the loop, and
 * focused decides whether the engine is stepped. The browser and native builds share Frame and
 * differ in who paces it.
 */
#include "platform/desktop/DesktopHost.h"

#include "platform/desktop/AdOverlayView.h"
#include "platform/desktop/DesktopWindow.h"
#include "platform/desktop/GlRenderer.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"

#include <SDL2/SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <thread>

namespace zv {

// Input gets the screen size here so it is set before the first frame; later changes arrive as
// Resized actions.
DesktopHost::DesktopHost(Engine& engine, DesktopWindow& window, GlRenderer& renderer)
    : engine(engine), window(window), renderer(renderer) {
    Input::SetScreenSize(window.Width(), window.Height());
}

void DesktopHost::Apply(const SdlEventTranslator::Action& a) {
    using Kind = SdlEventTranslator::Action::Kind;
    // Looked up for each action, not once per frame, so a change caused by one event already
    // counts for the next in the same batch.
    RewardedAdOverlay* ad = AdOverlayView::Showing();
    switch (a.kind) {
        case Kind::Press:
            if (ad)
                AdOverlayView::Press(*ad, a.position, window.Width(), window.Height());
            else
                Input::PointerPressed(a.position);
            break;
        // Moves and releases reach Input even while an advert shows, so a press begun before it
        // appeared still gets its release.
        case Kind::Move:
            Input::PointerMoved(a.position);
            break;
        case Kind::Release:
            Input::PointerReleased(a.position);
            break;
        case Kind::Back:
            if (ad)
                AdOverlayView::Back(*ad);
            else
                Input::BackKey();
            break;
        case Kind::FocusLost:
        case Kind::Hidden:
            // Losing focus and being hidden can both arrive for one minimise; the flag lets the
            // engine hear of it once. Coming back undoes the two calls in reverse order: unpause
            // first, then focus.
            if (focused) {
                focused = false;
                engine.SetApplicationFocus(false);
                engine.SetApplicationPause(true);
            }
            break;
        case Kind::FocusGained:
        case Kind::Shown:
            if (!focused) {
                focused = true;
                engine.SetApplicationPause(false);
                engine.SetApplicationFocus(true);
            }
            break;
        case Kind::Resized:
            Input::SetScreenSize(window.Width(), window.Height());
            break;
        case Kind::ToggleFullscreen:
            window.ToggleFullscreen();
            break;
        case Kind::Quit:
            closed = true;
            break;
        case Kind::ControllerAdded:
            rumble.Added(a.which);
            break;
        case Kind::ControllerRemoved:
            rumble.Removed(a.which);
            break;
        case Kind::None:
            break;
    }
}

void DesktopHost::PumpEvents() {
    const SdlEventTranslator::Geometry g{window.Width(), window.Height(), window.PixelScaleX(), window.PixelScaleY()};
    SDL_Event e;
    while (SDL_PollEvent(&e)) Apply(translator.Translate(e, g));
}

// Input's new frame begins before the events are pumped, so they land in this frame's state and
// the engine step sees them. The step is clamped: a stall of 2.5 s advances the game by 0.1 s. A
// quit requested during the step is checked last, so that frame is still drawn.
bool DesktopHost::Frame(float realDeltaSeconds) {
    Input::BeginFrame();
    PumpEvents();
    if (closed) return false;
    // In the background the game holds still: no time passes and nothing updates until focus returns.
    if (focused) engine.Step(std::clamp(realDeltaSeconds, 0.0f, kMaxStep));
    renderer.RenderFrame(window.Width(), window.Height());
    window.Present();
    return !closed && !Application::QuitRequested();
}

#ifdef __EMSCRIPTEN__

namespace {
struct BrowserLoop {
    DesktopHost* host;
    int maxFrames;
    int frames = 0;
    double lastMs;
};

void BrowserFrame(void* arg) {
    auto& loop = *static_cast<BrowserLoop*>(arg);
    const double now = emscripten_get_now();
    const float step = static_cast<float>((now - loop.lastMs) / 1000.0);
    loop.lastMs = now;
    // The count goes up only after a successful frame and with a limit set: with maxFrames 3 the
    // third callback cancels the loop, with 0 it runs on.
    if (!loop.host->Frame(step) || (loop.maxFrames > 0 && ++loop.frames >= loop.maxFrames))
        emscripten_cancel_main_loop();
}
}  // namespace

// The browser paces the frames (one per animation frame) and a page cannot block, so this never returns: the
// stack it was called from is unwound and reused, and what the frames use must live on the heap.
int DesktopHost::Run(int maxFrames) {
    // Backdating the last time by a sixtieth of a second gives the first callback a normal step
    // instead of one near zero.
    auto* loop = new BrowserLoop{this, maxFrames, 0, emscripten_get_now() - 1000.0 / 60.0};
    // A rate of 0 selects the browser's animation frames, and the final 1 makes the call leave by
    // unwinding the stack, so the return below only satisfies the signature.
    emscripten_set_main_loop_arg(BrowserFrame, loop, 0, 1);
    return 0;
}

#else

int DesktopHost::Run(int maxFrames) {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    float step = 1.0f / 60.0f;
    int frames = 0;
    while (maxFrames <= 0 || frames < maxFrames) {
        const auto begin = Clock::now();
        // Leaving before the increment means the frame that ends the loop is not counted in the
        // result.
        if (!Frame(step)) break;
        ++frames;
        // Vsync paces most screens; the target rate caps the rest (and fast screens above it).
        const int target = Application::TargetFrameRate();
        // At a target of 60 the budget is about 16.7 ms, so a frame that took 10 ms sleeps for
        // 6.7. A target of 0 or less skips this and also avoids the division.
        if (target > 0) {
            const auto budget = std::chrono::duration<double>(1.0 / target);
            const auto spent = Clock::now() - begin;
            if (spent < budget) std::this_thread::sleep_for(budget - spent);
        }
        // Read after the sleep, so the next step covers the whole pass including the wait. It is
        // measured in the background too, so time spent there is not handed to the game on return.
        const auto now = Clock::now();
        step = std::chrono::duration<float>(now - last).count();
        last = now;
    }
    return frames;
}

#endif

}  // namespace zv
