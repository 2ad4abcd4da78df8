// Frame times of crowds, logic and render together as in play, at 1280x720 offscreen on Mesa's software
// renderer. Render_TemplateCrowd: a street of the shipped character templates (the busiest level's mix of
// disguised aliens, citizens and infected citizens) standing in rows, the scanner's window over part of it,
// each frame stepping the engine and drawing; the people are idle, as nobody plays. Render_BusiestLevel:
// the bot plays the busiest level with every frame drawn. Both at 26 people (the busiest level), 104 and
// 208. Counters: median and 95th-percentile frame time, fps at the median, and heap allocations per frame
// (median) in render and, for the street, in logic.
// Two cores, as the goals are stated:
//   SDL_VIDEODRIVER=offscreen LP_NUM_THREADS=2 taskset -c 0,1
//     ./build/default/bench/zv_bench --benchmark_filter='Render_(TemplateCrowd|BusiestLevel)' --benchmark_repetitions=5
// ZV_RENDER_BENCH_SHOT=file.png writes the street's last frame, to see what was measured; ZV_FLUSH_PER_PASS=1
// flushes each large pass as it is submitted (SceneRenderer::SetFlushPerPass), to compare.
#ifdef ZV_HAVE_DESKTOP

#include "AllocationCounter.h"
#include "Autoplay.h"
#include "BusiestLevel.h"

#include "characters/Character.h"
#include "core/GameTypes.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullMixer.h"
#include "platform/data/Content.h"
#include "platform/data/SceneLoader.h"
#include "platform/desktop/DesktopWindow.h"
#include "platform/desktop/GlRenderer.h"
#include "platform/desktop/PngFile.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LightingSettings.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/services/Services.h"
#include "session/GameSession.h"
#include "session/Level.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace zv {
namespace {

constexpr int kCrowdWidth = 1280, kCrowdHeight = 720;
constexpr int kCrowdWarmUpFrames = 30;
constexpr int kFrames = 240;

// The busiest level's 26 people, in its proportions.
const char* TemplateFor(int i) {
    static const char* const kMix[26] = {
        "Alien_Disguised", "Citizen_1", "Citizen_3", "Alien_Disguised", "Citizen_Infected", "Citizen_2",
        "Alien_Disguised", "Citizen_1", "Citizen_3", "Alien_Disguised", "Citizen_Infected", "Citizen_2",
        "Alien_Disguised", "Citizen_1", "Citizen_3", "Alien_Disguised", "Citizen_Infected", "Citizen_2",
        "Alien_Disguised", "Citizen_1", "Citizen_3", "Alien_Disguised", "Citizen_Infected", "Citizen_3",
        "Alien_Disguised", "Citizen_1"};
    return kMix[i % 26];
}

void BuildStreet(Engine& engine, int people) {
    engine.Scenes().CreateScene("Street");
    SceneObject* cam = engine.CreateObject("Camera");
    cam->SetPosition({0, 5, -14});
    cam->SetEulerAngles({14, 0, 0});
    auto* camera = cam->AddComponent<Camera>();
    camera->mainCamera = true;
    camera->clearFlags = Camera::ClearFlags::Skybox;
    auto* lighting = engine.CreateObject("Lighting")->AddComponent<LightingSettings>();
    lighting->fog = true;
    lighting->fogStart = 25;
    lighting->fogEnd = 90;
    engine.CreateObject("Sun")->AddComponent<Light>()->Owner()->SetEulerAngles({50, -30, 0});
    SceneObject* street = engine.CreateObject("Street");
    street->SetPosition({0, 0, 20});
    auto* ground = street->AddComponent<MeshRenderer>();
    ground->shape = ProceduralMesh::Shape::Plane;
    ground->size = {60, 1, 80};
    // Rows of 13 across the view, two metres apart, as far back as the crowd needs.
    for (int i = 0; i < people; ++i) {
        const Vec3 at{-6.0f + static_cast<float>(i % 13), 0, static_cast<float>(i / 13) * 2.0f};
        SceneObject* person = SceneLoader::Instantiate(TemplateFor(i), nullptr);
        if (person) person->SetPositionAndRotation(at, glm::angleAxis(glm::radians(180.0f), Vec3(0, 1, 0)));
    }
    // The scanner's screen over a third of the view, as while scanning.
    SceneObject* scanner = engine.CreateObject("Scanner", cam);
    scanner->SetLocalPosition({0.5f, -0.2f, 3});
    auto* window = scanner->AddComponent<MeshRenderer>();
    window->shape = ProceduralMesh::Shape::Quad;
    window->size = {2.2f, 1.6f, 1};
    window->windowWriter = true;
}

double Percentile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const auto i = static_cast<size_t>(q * static_cast<double>(v.size() - 1) + 0.5);
    return v[std::min(i, v.size() - 1)];
}

void Render_TemplateCrowd(benchmark::State& state) {
    LogCapture quiet;
    DesktopWindow::Options o;
    o.offscreen = true;
    o.width = kCrowdWidth;
    o.height = kCrowdHeight;
    std::string error;
    auto window = DesktopWindow::Open(o, &error);
    if (!window) {
        state.SkipWithError(("no offscreen GL context: " + error).c_str());
        return;
    }
    auto renderer = GlRenderer::Create(&error);
    if (!renderer) {
        state.SkipWithError(error.c_str());
        return;
    }
    const int people = static_cast<int>(state.range(0));
    if (const char* flush = std::getenv("ZV_FLUSH_PER_PASS")) renderer->Scene().SetFlushPerPass(*flush == '1');
    std::vector<double> frameMs, logicAllocs, renderAllocs;
    {
        Engine engine(Engine::Config{1.0f / 60.0f, 1});
        PhysicsWorld physics(engine);
        RegisterGameTypes();
        std::vector<std::string> errors;
        if (!Content::Load(ZV_SOURCE_DIR "/content", errors)) {
            state.SkipWithError(errors.empty() ? "content does not load" : errors[0].c_str());
            return;
        }
        Input::SetScreenSize(kCrowdWidth, kCrowdHeight);
        BuildStreet(engine, people);
        auto frame = [&](bool measured) {
            const auto begin = std::chrono::steady_clock::now();
            const uint64_t a0 = bench::AllocationCount();
            engine.StepFixed();
            const uint64_t a1 = bench::AllocationCount();
            renderer->RenderFrame(kCrowdWidth, kCrowdHeight);
            window->Finish();
            const uint64_t a2 = bench::AllocationCount();
            if (!measured) return;
            frameMs.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
            logicAllocs.push_back(static_cast<double>(a1 - a0));
            renderAllocs.push_back(static_cast<double>(a2 - a1));
        };
        for (int i = 0; i < kCrowdWarmUpFrames; ++i) frame(false);
        for (auto _ : state)
            for (int i = 0; i < kFrames; ++i) frame(true);
        if (const char* shot = std::getenv("ZV_RENDER_BENCH_SHOT")) {
            std::string why;
            if (!PngFile::Write(shot, kCrowdWidth, kCrowdHeight, window->ReadPixels(), why))
                Log::Error("Render bench: {0}", why);
        }
        const auto& s = renderer->LastFrame();
        const double median = Percentile(frameMs, 0.5);
        state.counters["median_ms"] = median;
        state.counters["p95_ms"] = Percentile(frameMs, 0.95);
        state.counters["fps"] = median > 0 ? 1000.0 / median : 0;
        state.counters["draw_calls"] = s.drawCalls;
        state.counters["items"] = s.items;
        state.counters["logic_allocs"] = Percentile(logicAllocs, 0.5);
        state.counters["render_allocs"] = Percentile(renderAllocs, 0.5);
        state.SetLabel(window->RendererName());
        engine.Scenes().UnloadAll();
    }
    Services::Reset();
}
BENCHMARK(Render_TemplateCrowd)->Arg(26)->Arg(104)->Arg(208)->Unit(benchmark::kMillisecond)->Iterations(1);

// The busiest level played by the bot (scanning and zapping, the scanner out much of the time), every frame
// drawn: frame time is the game's frame and its render together. For 104 and 208 people each
// of the level's people gets copies of its template standing beside it (extra crowd, outside any section)
// once the level has loaded; the bot plays on among them for a fixed number of frames.
constexpr int kLevelWarmUpFrames = 60;
constexpr int kLevelFrames = 900;

void CrowdUp(int copies) {
    std::vector<SceneObject*> people;
    for (Character* c : Engine::Current().FindObjectsOfType<Character>())
        if (!c->Owner()->SourceTemplate().empty()) people.push_back(c->Owner());
    for (SceneObject* p : people)
        for (int k = 1; k <= copies; ++k) {
            const float side = (k % 2 ? 1.0f : -1.0f) * 0.9f * static_cast<float>((k + 1) / 2);
            SceneObject* copy = SceneLoader::Instantiate(p->SourceTemplate(), p->Parent());
            if (copy) copy->SetPositionAndRotation(p->Position() + p->Right() * side, p->Rotation());
        }
}

void Render_BusiestLevel(benchmark::State& state) {
    LogCapture quiet;
    DesktopWindow::Options o;
    o.offscreen = true;
    const int width = static_cast<int>(state.range(1)), height = static_cast<int>(state.range(2));
    o.width = width;
    o.height = height;
    std::string error;
    auto window = DesktopWindow::Open(o, &error);
    if (!window) {
        state.SkipWithError(("no offscreen GL context: " + error).c_str());
        return;
    }
    auto renderer = GlRenderer::Create(&error);
    if (!renderer) {
        state.SkipWithError(error.c_str());
        return;
    }
    const int copies = static_cast<int>(state.range(0)) / 26 - 1;
    if (const char* flush = std::getenv("ZV_FLUSH_PER_PASS")) renderer->Scene().SetFlushPerPass(*flush == '1');
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("zv-render-bench-" + std::to_string(::getpid()));
    std::vector<double> frameMs, renderAllocs, botMs;
    int people = 0;
    for (auto _ : state) {
        Engine engine(Engine::Config{1.0f / 60.0f, 1});
        PhysicsWorld physics(engine);
        NullMixer mixer;
        AudioSystem audio(engine, &mixer);
        if (!bench::PrepareBusiestLevel(state, dir)) break;
        HeadlessHost host(engine, width, height);
        app::Autoplay::Options options;
        options.levels = 1;
        options.frameBudgetPerLevel = kLevelWarmUpFrames + kLevelFrames;
        int levelFrames = 0;
        std::chrono::steady_clock::time_point begin, end;
        // Between one frame's end and the next one's start the bot looks at the screen and decides.
        options.beforeFrame = [&] {
            begin = std::chrono::steady_clock::now();
            if (levelFrames > kLevelWarmUpFrames)
                botMs.push_back(std::chrono::duration<double, std::milli>(begin - end).count());
        };
        options.afterFrame = [&] {
            const uint64_t a0 = bench::AllocationCount();
            renderer->RenderFrame(width, height);
            window->Finish();
            const uint64_t a1 = bench::AllocationCount();
            if (!GameSession::Current().level) return;
            if (levelFrames++ == 0) {
                CrowdUp(copies);
                people = static_cast<int>(engine.FindObjectsOfType<Character>().size());
            }
            if (levelFrames <= kLevelWarmUpFrames) return;
            end = std::chrono::steady_clock::now();
            frameMs.push_back(std::chrono::duration<double, std::milli>(end - begin).count());
            renderAllocs.push_back(static_cast<double>(a1 - a0));
        };
        app::Autoplay bot(host, options);
        std::FILE* devNull = std::fopen("/dev/null", "w");
        bot.Run(devNull);
        std::fclose(devNull);
        engine.Scenes().UnloadAll();
        Services::Reset();
    }
    std::filesystem::remove_all(dir);
    const double median = Percentile(frameMs, 0.5);
    state.counters["median_ms"] = median;
    state.counters["p95_ms"] = Percentile(frameMs, 0.95);
    state.counters["fps"] = median > 0 ? 1000.0 / median : 0;
    state.counters["frames"] = static_cast<double>(frameMs.size());
    state.counters["people"] = people;
    state.counters["render_allocs"] = Percentile(renderAllocs, 0.5);
    double looking = 0;
    for (double ms : botMs) looking += ms;
    state.counters["bot_ms_per_frame"] = botMs.empty() ? 0 : looking / static_cast<double>(botMs.size());
    state.SetLabel(window->RendererName());
}
// People, then the screen: landscape 1280x720, and portrait 1080x1920 at the level's own crowd.
BENCHMARK(Render_BusiestLevel)
    ->Args({26, 1280, 720})
    ->Args({104, 1280, 720})
    ->Args({208, 1280, 720})
    ->Args({26, 1080, 1920})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
}  // namespace zv

#endif
