#include "DesktopPlay.h"

#include "characters/Character.h"
#include "core/GameControl.h"
#include "core/LevelControl.h"
#include "platform/data/Preferences.h"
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
#ifdef __EMSCRIPTEN__
#include "platform/web/WebPage.h"
#endif

#include <cstdio>

namespace zv::app {

namespace {
constexpr const char* kWindowWidthKey = "windowWidth";
constexpr const char* kWindowHeightKey = "windowHeight";
}  // namespace

WindowSize RestoredWindowSize(const Preferences& saved, int width, int height) {
    // Each side falls back by itself when its key is not saved, but the check below drops both
    // together. Given 1280x720, a saved 1600x150 yields 1280x720, while a saved width of 1600 with
    // no height yields 1600x720.
    const int w = saved.GetInt(kWindowWidthKey, width), h = saved.GetInt(kWindowHeightKey, height);
    if (w < kSmallestWindow || h < kSmallestWindow) return {width, height};
    return {w, h};
}

#ifdef ZV_HAVE_DESKTOP

bool DisplayAvailable() { return DesktopWindow::DisplayAvailable(); }

namespace {

constexpr const char* kWindowFullscreen = "windowFullscreen";

// The size (and fullscreen) the window had when the player last closed it; a size too small to play in is not
// taken back.
void RestoreWindowSize(DesktopWindow::Options& w) {
    const Preferences saved = Preferences::Load();
    const WindowSize size = RestoredWindowSize(saved, w.width, w.height);
    w.width = size.width;
    w.height = size.height;
    // Fullscreen is taken back even when the saved size was rejected.
    w.fullscreen = saved.GetBool(kWindowFullscreen, w.fullscreen);
}

void KeepWindowSize(const DesktopWindow& window) {
    // Loaded again at closing, so the window's keys are set on top of what is stored now, not on
    // the copy read at the start.
    Preferences saved = Preferences::Load();
    // A fullscreen window keeps the windowed size it will come back to.
    if (!window.IsFullscreen()) {
        saved.SetInt(kWindowWidthKey, window.WindowWidth());
        saved.SetInt(kWindowHeightKey, window.WindowHeight());
    }
    saved.SetBool(kWindowFullscreen, window.IsFullscreen());
    saved.Save();
}

}  // namespace

int PlayWindowed(Runtime& runtime, const PlayOptions& options) {
    Engine& engine = runtime.engine;
    DesktopWindow::Options w;
    w.width = options.width;
    w.height = options.height;
    // The sizes set above serve as the fallback here. When a size was given, the saved fullscreen
    // setting is not applied either.
    if (!options.sizeGiven) RestoreWindowSize(w);
    std::string error;
    auto window = DesktopWindow::Open(w, &error);
    if (!window) {
        fmt::print(stderr, "zorvane: no window ({}); running headless\n", error);
        // Both kNoWindow returns come before the services and the mixer are changed, so the caller
        // can go on headless with the same Runtime. Keep steps that alter the Runtime below them.
        return kNoWindow;
    }
    auto renderer = GlRenderer::Create(&error);
    if (!renderer) {
        fmt::print(stderr, "zorvane: the renderer cannot start ({}); running headless\n", error);
        return kNoWindow;
    }
    Services::InstallDesktop(engine);
#ifdef __EMSCRIPTEN__
    WebPage::InstallServices();
#endif
    // Without a device the null mixer stays in: the game runs silent after one warning.
    std::unique_ptr<OpenAlMixer> sound = OpenAlMixer::OpenDevice();
    // The audio system gets a bare pointer while this function keeps ownership, so the mixer must
    // be swapped back before sound goes out of scope.
    if (sound) runtime.audio.SetMixer(sound.get());
    // On the heap, as everything the frames use: in a browser Run never returns (the page runs the frames).
    auto host = std::make_unique<DesktopHost>(engine, *window, *renderer);
    // Only starts the load; the frames inside Run carry it out, and its result is read after the
    // window closes.
    auto op = engine.Scenes().LoadSceneAsync(0, false);
    host->Run();
    KeepWindowSize(*window);
    // The Runtime outlives this call, so its own null mixer goes back in before the OpenAL one is
    // destroyed on return.
    runtime.audio.SetMixer(&runtime.mixer);
    Services::Reset();
    return op->succeeded ? 0 : 1;
}

namespace {

// An offscreen window and the renderer drawing into it, for pictures of frames run headless.
struct Offscreen {
    // Declared before the renderer so that it is destroyed after it: members go in reverse order,
    // and the renderer needs its window until the end.
    std::unique_ptr<DesktopWindow> window;
    std::unique_ptr<GlRenderer> renderer;
};

bool OpenOffscreen(const PlayOptions& options, Offscreen& out) {
    DesktopWindow::Options w;
    w.offscreen = true;
    w.width = options.width;
    w.height = options.height;
    std::string error;
    out.window = DesktopWindow::Open(w, &error);
    if (!out.window) {
        fmt::print(stderr, "zorvane: cannot render offscreen: {}\n", error);
        return false;
    }
    out.renderer = GlRenderer::Create(&error);
    if (!out.renderer) {
        fmt::print(stderr, "zorvane: the renderer cannot start: {}\n", error);
        return false;
    }
    return true;
}

// The gun zaps the first citizen of the section in play, as a tap on it would.
void ZapACitizen() {
    LevelControl* level = GameControl::CurrentLevel();
    // Between levels there is nobody to zap; this also keeps CurrentSection from being asked for
    // without a level.
    if (!level) return;
    for (const auto& entry : GameControl::CurrentSection().characterList) {
        const Character* c = entry.character.Get();
        // Passes over characters that are gone, those that are not human inside, and those without
        // a first collider, since GunHit is given that collider.
        if (!c || c->insideType() != Skins::InsideType::Human || entry.colliders.empty() || !entry.colliders[0])
            continue;
        level->GunHit(entry.colliders[0].Get(), c->Owner()->Position());
        return;
    }
}

bool WriteFrame(Engine& engine, Offscreen& view, const std::string& file) {
    DesktopWindow& window = *view.window;
    // Draws the engine's present state without stepping it, and the pixels are read back only
    // after the drawing.
    view.renderer->RenderFrame(window.Width(), window.Height());
    std::string error;
    if (!PngFile::Write(file, window.Width(), window.Height(), window.ReadPixels(), error)) {
        fmt::print(stderr, "zorvane: {}\n", error);
        return false;
    }
    const auto& s = view.renderer->LastFrame();
    fmt::print("zorvane: wrote {} ({}x{}, frame {}, {} draw calls, {} triangles, on {})\n", file, window.Width(),
               window.Height(), engine.FrameCount(), s.drawCalls, s.triangles, window.RendererName());
    // The autoplay run goes on after its picture, so the line is pushed out now instead of waiting
    // in the buffer.
    std::fflush(stdout);
    return true;
}

}  // namespace

int Screenshot(Runtime& runtime, const PlayOptions& options) {
    Engine& engine = runtime.engine;
    Offscreen view;
    if (!OpenOffscreen(options, view)) return 1;
    // The host takes the size the window reports, so the game runs at the same size as the
    // picture.
    HeadlessHost host(engine, view.window->Width(), view.window->Height());
    auto op = engine.Scenes().LoadSceneAsync(0, false);
    // Both conditions must hold. With atFrame 60, a load done at frame 10 gives a picture at 60,
    // and one done at 90 gives it at 90. The limit, 660 here, ends the wait if the load hangs; a
    // picture is written even then.
    host.FramesUntil([&] { return op->isDone && engine.FrameCount() >= static_cast<uint64_t>(options.atFrame); },
                     options.atFrame + 600);
    if (!WriteFrame(engine, view, options.screenshot)) return 1;
    return op->succeeded ? 0 : 1;
}

int AutoplayScreenshot(Runtime& runtime, const PlayOptions& options, Autoplay::Options bot) {
    Engine& engine = runtime.engine;
    Offscreen view;
    if (!OpenOffscreen(options, view)) return 1;
    HeadlessHost host(engine, view.window->Width(), view.window->Height());
    // Failed is kept apart from Waiting so that a failed write is not tried again on each later
    // frame, nor reported below as the bot stopping early.
    enum class Shot { Waiting, Written, Failed } shot = Shot::Waiting;
    // The bot steps the splash before its first hooked frame, so an earlier frame is taken at the first one.
    bot.afterFrame = [&] {
        const uint64_t frame = engine.FrameCount();
        // Matched by equality, so a number passed before the first hooked frame does nothing,
        // unlike atFrame below. No engine frame runs between these actions and a picture with the
        // same number; to show what follows from them, atFrame must be larger.
        if (options.backAtFrame > 0 && frame == static_cast<uint64_t>(options.backAtFrame)) host.Back();
        if (options.zapCitizenAtFrame > 0 && frame == static_cast<uint64_t>(options.zapCitizenAtFrame)) ZapACitizen();
        if (shot != Shot::Waiting || engine.FrameCount() < static_cast<uint64_t>(options.atFrame)) return;
        shot = WriteFrame(engine, view, options.screenshot) ? Shot::Written : Shot::Failed;
    };
    // Built after the hook is set, because the bot is handed its options here. The hook refers to
    // locals of this function, so the run has to finish before it returns.
    Autoplay player(host, bot);
    const int played = player.Run(stdout);
    if (shot == Shot::Waiting)
        fmt::print(stderr, "zorvane: the bot stopped at frame {}, before frame {}; no screenshot written\n",
                   engine.FrameCount(), options.atFrame);
    // The bot's own result counts only if the picture was written: a won run with no picture
    // returns 1, and so does a lost run with one.
    return shot == Shot::Written ? played : 1;
}

#else

bool DisplayAvailable() { return false; }
// Returning kNoWindow keeps the caller's rule the same in both builds: it carries on headless.
int PlayWindowed(Runtime&, const PlayOptions&) { return kNoWindow; }
int Screenshot(Runtime&, const PlayOptions&) {
    fmt::print(stderr, "zorvane: this build has no renderer (configure with -DZV_BUILD_DESKTOP=ON)\n");
    return 1;
}
// Prints the no-renderer message and returns 1 without starting the bot.
int AutoplayScreenshot(Runtime& runtime, const PlayOptions& options, Autoplay::Options) {
    return Screenshot(runtime, options);
}

#endif

}  // namespace zv::app
