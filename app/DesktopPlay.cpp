#include "DesktopPlay.h"

#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/services/Services.h"

#include <fmt/core.h>

#ifdef ZV_HAVE_DESKTOP
#include "platform/desktop/DesktopHost.h"
#include "platform/desktop/DesktopWindow.h"
#include "platform/desktop/GlRenderer.h"
#include "platform/desktop/OpenAlMixer.h"
#include "platform/desktop/PngFile.h"
#endif

#include <cstdio>

namespace zv::app {

#ifdef ZV_HAVE_DESKTOP

bool DisplayAvailable() { return DesktopWindow::DisplayAvailable(); }

int PlayWindowed(Runtime& runtime, const PlayOptions& options) {
    Engine& engine = runtime.engine;
    DesktopWindow::Options w;
    w.width = options.width;
    w.height = options.height;
    std::string error;
    auto window = DesktopWindow::Open(w, &error);
    if (!window) {
        fmt::print(stderr, "zorvane: no window ({}); running headless\n", error);
        return kNoWindow;
    }
    auto renderer = GlRenderer::Create(&error);
    if (!renderer) {
        fmt::print(stderr, "zorvane: the renderer cannot start ({}); running headless\n", error);
        return kNoWindow;
    }
    Services::InstallDesktop(engine);
    // Without a device the null mixer stays in: the game runs silent after one warning.
    std::unique_ptr<OpenAlMixer> sound = OpenAlMixer::OpenDevice();
    if (sound) runtime.audio.SetMixer(sound.get());
    DesktopHost host(engine, *window, *renderer);
    auto op = engine.Scenes().LoadSceneAsync(0, false);
    host.Run();
    runtime.audio.SetMixer(&runtime.mixer);
    Services::Reset();
    return op->succeeded ? 0 : 1;
}

int Screenshot(Runtime& runtime, const PlayOptions& options) {
    Engine& engine = runtime.engine;
    DesktopWindow::Options w;
    w.offscreen = true;
    w.width = options.width;
    w.height = options.height;
    std::string error;
    auto window = DesktopWindow::Open(w, &error);
    if (!window) {
        fmt::print(stderr, "zorvane: cannot render offscreen: {}\n", error);
        return 1;
    }
    auto renderer = GlRenderer::Create(&error);
    if (!renderer) {
        fmt::print(stderr, "zorvane: the renderer cannot start: {}\n", error);
        return 1;
    }
    HeadlessHost host(engine, window->Width(), window->Height());
    auto op = engine.Scenes().LoadSceneAsync(0, false);
    host.FramesUntil([&] { return op->isDone && engine.FrameCount() >= static_cast<uint64_t>(options.atFrame); },
                     options.atFrame + 600);
    renderer->RenderFrame(window->Width(), window->Height());
    if (!PngFile::Write(options.screenshot, window->Width(), window->Height(), window->ReadPixels(), error)) {
        fmt::print(stderr, "zorvane: {}\n", error);
        return 1;
    }
    const auto& s = renderer->LastFrame();
    fmt::print("zorvane: wrote {} ({}x{}, frame {}, {} draw calls, {} triangles, on {})\n", options.screenshot,
               window->Width(), window->Height(), engine.FrameCount(), s.drawCalls, s.triangles, window->RendererName());
    return op->succeeded ? 0 : 1;
}

#else

bool DisplayAvailable() { return false; }
int PlayWindowed(Runtime&, const PlayOptions&) { return kNoWindow; }
int Screenshot(Runtime&, const PlayOptions&) {
    fmt::print(stderr, "zorvane: this build has no renderer (configure with -DZV_BUILD_DESKTOP=ON)\n");
    return 1;
}

#endif

}  // namespace zv::app
