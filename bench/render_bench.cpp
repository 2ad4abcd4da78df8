// Frames per second of the GL renderer on a busy crowd with the scanner's window on screen, at a
// fixed 1280x720 offscreen (Mesa's software renderer on a machine without a GPU). The scene is
// fixed: every position and colour follows from the person's index, nothing is random, and the
// camera does not move. Timing starts after warm-up frames (llvmpipe compiles shader variants
// on first use). Counters: fps, draw calls and triangles of the last frame, render-list items,
// and the CPU time of all threads per frame (a figure that shared machines disturb less).
// Two cores, as the goal is stated (one command line):
//   SDL_VIDEODRIVER=offscreen LP_NUM_THREADS=2 taskset -c 0,1
//     ./build/default/bench/zv_bench --benchmark_filter=Render --benchmark_repetitions=5
// ZV_RENDER_BENCH_SHOT=file.png writes the last frame, to see what was measured.
#ifdef ZV_HAVE_DESKTOP

#include "platform/desktop/DesktopWindow.h"
#include "platform/desktop/GlRenderer.h"
#include "platform/desktop/PngFile.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LightingSettings.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderLayers.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <map>

namespace zv {
namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr int kWarmUpFrames = 20;

AssetRef<Material> Lit(const Color& c) {
    auto m = std::make_shared<Material>();
    m->color = c;
    return AssetRef<Material>(m);
}

// How the people are made: low-poly meshes, as a modelled crowd would be, or the built-in shapes
// stretched by size, as the content's characters are.
enum class Bodies { Modelled, Shapes };

std::shared_ptr<Mesh> CrowdMesh(ProceduralMesh::Shape shape) {
    static std::map<ProceduralMesh::Shape, std::shared_ptr<Mesh>> made;
    auto& m = made[shape];
    if (m) return m;
    switch (shape) {
        case ProceduralMesh::Shape::Capsule:
            m = std::make_shared<Mesh>(ProceduralMesh::Capsule(10, 6));
            break;
        case ProceduralMesh::Shape::Sphere:
            m = std::make_shared<Mesh>(ProceduralMesh::Sphere(10, 6));
            break;
        case ProceduralMesh::Shape::Cone:
            m = std::make_shared<Mesh>(ProceduralMesh::Cone(8));
            break;
        default:
            m = ProceduralMesh::Build(shape);
            break;
    }
    return m;
}

MeshRenderer* Part(Bodies bodies, SceneObject* parent, int layer, ProceduralMesh::Shape shape, Vec3 at, Vec3 size,
                   const AssetRef<Material>& material, const Color& tint) {
    SceneObject* o = Engine::Current().CreateObject("Part", parent);
    o->SetLayer(layer);
    o->SetLocalPosition(at);
    auto* r = o->AddComponent<MeshRenderer>();
    if (bodies == Bodies::Modelled) {
        o->SetLocalScale(size);
        r->mesh = AssetRef<Mesh>(CrowdMesh(shape));
    } else {
        r->shape = shape;
        r->size = size;
    }
    r->SetSharedMaterial(0, material);
    r->Properties().SetColor(Material::Ids::Color, tint);
    return r;
}

// A street of 200 people: each a disguise (layer 7: body, head, two arms) over a true body
// (layer 6: body, head, antenna), a lit ground with fog, the scanner's window over the right
// part of the view (layer-6 bodies under it, layer-7 ones around it) and a HUD.
void BuildCrowd(Engine& engine, Bodies bodies) {
    engine.Scenes().CreateScene("Crowd");
    SceneObject* cam = engine.CreateObject("Camera");
    cam->SetPosition({0, 6, -18});
    cam->SetEulerAngles({15, 0, 0});
    auto* camera = cam->AddComponent<Camera>();
    camera->mainCamera = true;
    camera->clearFlags = Camera::ClearFlags::Skybox;
    auto* lighting = engine.CreateObject("Lighting")->AddComponent<LightingSettings>();
    lighting->fog = true;
    lighting->fogStart = 20;
    lighting->fogEnd = 80;
    engine.CreateObject("Sun")->AddComponent<Light>()->Owner()->SetEulerAngles({50, -30, 0});

    auto skin = Lit(Color::White()), alien = Lit({0.3f, 0.9f, 0.3f, 1});
    using S = ProceduralMesh::Shape;
    Part(Bodies::Modelled, engine.CreateObject("Street"), 0, S::Plane, {0, 0, 20}, {60, 1, 80}, skin,
         {0.4f, 0.4f, 0.45f, 1});
    for (int i = 0; i < 200; ++i) {
        SceneObject* person = engine.CreateObject("Person");
        person->SetPosition({-14.0f + static_cast<float>(i % 20) * 1.5f, 0, static_cast<float>(i / 20) * 3.0f});
        const Color shirt{static_cast<float>(i % 7) / 7, 0.4f, static_cast<float>(i % 3) / 3, 1};
        const int out = RenderLayers::kOutside, in = RenderLayers::kInside;
        Part(bodies, person, out, S::Capsule, {0, 1, 0}, {0.6f, 0.6f, 0.6f}, skin, shirt);
        Part(bodies, person, out, S::Sphere, {0, 2.1f, 0}, {0.45f, 0.45f, 0.45f}, skin, {0.9f, 0.75f, 0.6f, 1});
        Part(bodies, person, out, S::Box, {-0.4f, 1.1f, 0}, {0.15f, 0.7f, 0.15f}, skin, shirt);
        Part(bodies, person, out, S::Box, {0.4f, 1.1f, 0}, {0.15f, 0.7f, 0.15f}, skin, shirt);
        Part(bodies, person, in, S::Capsule, {0, 1, 0}, {0.7f, 0.6f, 0.7f}, alien, {0.3f, 0.9f, 0.3f, 1});
        Part(bodies, person, in, S::Sphere, {0, 2.2f, 0}, {0.6f, 0.5f, 0.6f}, alien, {0.3f, 0.9f, 0.3f, 1});
        Part(bodies, person, in, S::Cone, {0, 2.7f, 0}, {0.1f, 0.4f, 0.1f}, alien, {0.9f, 0.2f, 0.9f, 1});
    }
    // The scanner's screen, held in front of the camera over a third of the view.
    SceneObject* scanner = engine.CreateObject("Scanner", cam);
    scanner->SetLocalPosition({1.2f, -0.3f, 3});
    auto* window = scanner->AddComponent<MeshRenderer>();
    window->shape = S::Quad;
    window->size = {2.2f, 1.6f, 1};
    window->windowWriter = true;

    SceneObject* hud = engine.CreateObject("HUD");
    hud->AddComponent<RectTransform>();
    hud->AddComponent<Canvas>();
    for (int i = 0; i < 4; ++i) {
        SceneObject* o = engine.CreateObject("Icon", hud);
        auto* rt = o->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = rt->pivot = {0, 1};
        rt->anchoredPosition = {20.0f + 90.0f * static_cast<float>(i), -20};
        rt->sizeDelta = {80, 80};
        auto* img = o->AddComponent<Image>();
        img->imageType = Image::Type::Filled;
        img->fillAmount = 0.25f * static_cast<float>(i + 1);
    }
    SceneObject* label = engine.CreateObject("Score", hud);
    auto* rt = label->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = {1, 1};
    rt->sizeDelta = {400, 60};
    auto* text = label->AddComponent<Text>();
    text->fontSize = 40;
    text->alignment = Text::Alignment::UpperRight;
    text->SetText("Aliens zapped: 12");
}

double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void RenderCrowd(benchmark::State& state, Bodies bodies) {
    LogCapture quiet;
    DesktopWindow::Options o;
    o.offscreen = true;
    o.width = kWidth;
    o.height = kHeight;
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
    {
        Engine engine;
        Input::SetScreenSize(kWidth, kHeight);
        BuildCrowd(engine, bodies);
        auto frame = [&] {
            engine.StepFixed();
            renderer->RenderFrame(kWidth, kHeight);
            window->Finish();
        };
        for (int i = 0; i < kWarmUpFrames; ++i) frame();
        const double cpuStart = ProcessCpuSeconds();
        for (auto _ : state) frame();
        const double cpu = ProcessCpuSeconds() - cpuStart;
        if (const char* shot = std::getenv("ZV_RENDER_BENCH_SHOT")) {
            std::string why;
            if (!PngFile::Write(shot, kWidth, kHeight, window->ReadPixels(), why)) Log::Error("Render bench: {0}", why);
        }
        const auto& s = renderer->LastFrame();
        const auto frames = static_cast<double>(state.iterations());
        state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
        state.counters["draw_calls"] = s.drawCalls;
        state.counters["triangles"] = s.triangles;
        state.counters["items"] = s.items;
        state.counters["cpu_ms_per_frame"] = frames > 0 ? cpu * 1000.0 / frames : 0.0;
        state.SetLabel(window->RendererName());
        engine.Scenes().UnloadAll();
    }
}

void Render_BusyCrowd1280x720(benchmark::State& state) { RenderCrowd(state, Bodies::Modelled); }
void Render_ShapeCrowd1280x720(benchmark::State& state) { RenderCrowd(state, Bodies::Shapes); }
BENCHMARK(Render_BusyCrowd1280x720)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK(Render_ShapeCrowd1280x720)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

}  // namespace
}  // namespace zv

#endif
