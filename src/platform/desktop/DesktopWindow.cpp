/*
 * Opens an SDL window with an OpenGL context and reports its sizes, scale and pixels. Open works
 * in a fixed order: choose the driver, start SDL video, set the context attributes, create the
 * window, create the context, then check what was really granted. Once video has started, the
 * object owns everything made so far, so a failure just drops it and the destructor cleans up.
 * Sizes are asked of SDL on each call rather than stored, so they follow a resize.
 */
#include "platform/desktop/DesktopWindow.h"

#include "platform/engine/Log.h"

#include <SDL2/SDL.h>
#include "platform/desktop/Gl.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <cstdlib>

namespace zv {

bool DesktopWindow::DisplayAvailable() {
#ifdef __EMSCRIPTEN__
    // A page has its canvas; node has none.
    return EM_ASM_INT({ return typeof document != "undefined" ? 1 : 0; }) != 0;
#else
    // Only the environment is looked at and no connection is tried; a variable that is set but
    // empty counts as no display.
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
#endif
}

std::unique_ptr<DesktopWindow> DesktopWindow::Open(const Options& options, std::string* error) {
    // Shared exit for failures: logs the message, hands it over if the caller passed a string, and
    // gives back null.
    auto fail = [&](std::string message) -> std::unique_ptr<DesktopWindow> {
        Log::Error("Window: {0}", message);
        if (error) *error = std::move(message);
        return nullptr;
    };
    // A driver named in the options wins even for an offscreen window; an empty result leaves the
    // choice to SDL.
    std::string driver = options.videoDriver.empty() && options.offscreen ? "offscreen" : options.videoDriver;
#ifdef __EMSCRIPTEN__
    // The page's canvas is the one surface there is; an offscreen picture is drawn there too.
    driver.clear();
    if (!DisplayAvailable()) return fail("no page to draw in (this is node)");
#endif
    // Over SDL_VIDEODRIVER from the environment: a driver asked for by name is the one tried.
    if (!driver.empty()) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, driver.c_str(), SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return fail(fmt::format("no video ({0}): {1}", driver.empty() ? "default driver" : driver, SDL_GetError()));

    // Built only after video has started, because the destructor always quits the video subsystem.
    // The attributes below must be set before the window is created, since SDL applies them at
    // creation.
    std::unique_ptr<DesktopWindow> w(new DesktopWindow(options));
#ifdef __EMSCRIPTEN__
    // The browser's WebGL2.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.offscreen) flags |= SDL_WINDOW_HIDDEN;
    if (options.resizable && !options.offscreen) flags |= SDL_WINDOW_RESIZABLE;
    w->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                 options.height, flags);
    if (!w->window) {
        // The text is copied before the reset, as tearing down makes further SDL calls that could
        // replace the error.
        std::string why = SDL_GetError();
        w.reset();
        return fail(fmt::format("cannot create a {0}x{1} window: {2}", options.width, options.height, why));
    }
    w->context = SDL_GL_CreateContext(w->window);
    if (!w->context) {
        std::string why = SDL_GetError();
        w.reset();
        return fail(fmt::format("no OpenGL 3.3 core context: {0}", why));
    }
    // The attributes above are only requests, so the default framebuffer is asked what it got.
    // Starting from 0 makes a query that writes nothing count as no stencil.
    GLint stencilBits = 0;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_STENCIL, GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE,
                                          &stencilBits);
    if (glGetError() != GL_NO_ERROR || stencilBits < 1) {
        w.reset();
        return fail("the OpenGL context has no stencil buffer, which the window layers need");
    }
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    w->rendererName = renderer ? renderer : "unknown";
    // An offscreen window skips swap intervals and fullscreen, so its vsync flag stays false. For
    // others the flag records whether a driver accepted, not what was asked.
    if (!options.offscreen) {
        // Adaptive sync first, then plain vsync; a driver may refuse both.
        w->vsync = options.vsync && (SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0);
        if (!options.vsync) SDL_GL_SetSwapInterval(0);
        if (options.fullscreen) w->SetFullscreen(true);
    }
    return w;
}

// The context goes before its window and the subsystem last. Both handles are tested because Open
// may drop the object before either exists.
DesktopWindow::~DesktopWindow() {
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int DesktopWindow::WindowWidth() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    return w;
}

int DesktopWindow::WindowHeight() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    return h;
}

int DesktopWindow::Width() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    return w;
}

int DesktopWindow::Height() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    return h;
}

// A window 1280 wide with a drawable of 2560 gives 2, so a mouse x of 100 becomes pixel 200. A
// width of 0 gives 1 instead of dividing by zero.
float DesktopWindow::PixelScaleX() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    return w > 0 ? static_cast<float>(Width()) / static_cast<float>(w) : 1.0f;
}

float DesktopWindow::PixelScaleY() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    return h > 0 ? static_cast<float>(Height()) / static_cast<float>(h) : 1.0f;
}

// The flag changes only once SDL has agreed, so after a refusal the next toggle tries the same
// switch again. The desktop variant of fullscreen keeps the display's resolution.
void DesktopWindow::SetFullscreen(bool on) {
    if (options.offscreen || on == fullscreen) return;
    if (SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning("Window: cannot switch fullscreen {0}: {1}", on ? "on" : "off", SDL_GetError());
        return;
    }
    fullscreen = on;
}

void DesktopWindow::Present() { SDL_GL_SwapWindow(window); }

void DesktopWindow::Finish() { glFinish(); }

// Reads the back buffer, whose content is undefined after a swap. Rows are tightly packed at four
// bytes a pixel, so 1280x720 takes 3,686,400 bytes; widening to size_t first keeps the product
// from overflowing int.
std::vector<uint8_t> DesktopWindow::ReadPixels() const {
    const int w = Width(), h = Height();
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

}  // namespace zv
