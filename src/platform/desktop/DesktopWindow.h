#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;

namespace zv {

// An SDL window with an OpenGL 3.3 core context (depth and an 8-bit stencil, which the window
// layers need). Offscreen windows use SDL's offscreen video driver, EGL underneath, so the same
// renderer runs on machines without a display.
class DesktopWindow {
public:
    struct Options {
        std::string title = "Zorvane";
        int width = 1280;
        int height = 720;
        bool offscreen = false;
        bool resizable = true;
        bool fullscreen = false;
        bool vsync = true;
        // Empty lets SDL choose (or "offscreen" when offscreen is set).
        std::string videoDriver;
    };

    // Null, with one error logged and `error` set, when no window or context can be made.
    static std::unique_ptr<DesktopWindow> Open(const Options& options, std::string* error = nullptr);
    // Whether a display is there to open a visible window on.
    static bool DisplayAvailable();
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // The drawable size in pixels (which differs from the window size on high-density screens).
    int Width() const;
    int Height() const;
    // The window's own size in screen coordinates, what Options asks for when it opens.
    int WindowWidth() const;
    int WindowHeight() const;
    // Window coordinates (mouse events) to drawable pixels.
    float PixelScaleX() const;
    float PixelScaleY() const;
    bool IsOffscreen() const { return options.offscreen; }
    bool IsFullscreen() const { return fullscreen; }
    void SetFullscreen(bool on);
    void ToggleFullscreen() { SetFullscreen(!fullscreen); }
    bool VsyncOn() const { return vsync; }
    const std::string& RendererName() const { return rendererName; }
    SDL_Window* Handle() const { return window; }

    void Present();
    // Blocks until the GPU has drawn everything sent so far (benchmarks time whole frames).
    void Finish();
    // The current back buffer, RGBA8, bottom row first; call before Present.
    std::vector<uint8_t> ReadPixels() const;

private:
    explicit DesktopWindow(Options options) : options(std::move(options)) {}

    Options options;
    SDL_Window* window = nullptr;
    void* context = nullptr;
    bool fullscreen = false;
    bool vsync = false;
    std::string rendererName;
};

}  // namespace zv
