// Frames per second of the GL renderer on a busy crowd with the scanner's window on screen, at
// 1280x720 offscreen (Mesa's software renderer on a machine without a GPU).
// Run: ./build/<dir>/bench/zv_bench --benchmark_filter=Render
#ifdef ZV_HAVE_DESKTOP

#include "platform/desktop/DesktopWindow.h"
#include "platform/desktop/GlRenderer.h"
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

#include <map>

namespace zv {
namespace {

AssetRef<Material> Lit(const Color& c) {
    auto m = std::make_shared<Material>();
    m->color = c;
    return AssetRef<Material>(m);
}

// Crowd members are low-poly, as a modelled crowd would be; the built-in shapes are finer.
std::shared_ptr<Mesh> CrowdMesh(ProceduralMesh::Shape shape) {
    static std::map<ProceduralMesh::Shape, std::shared_ptr<Mesh>> made;
    auto& m = made[shape];
    if (m) return m;
    switch (shape) {
        case ProceduralMesh::Shape::Capsule: m = std::make_shared<Mesh>(ProceduralMesh::Capsule(10, 6)); break;
        case ProceduralMesh::Shape::Sphere: m = std::make_shared<Mesh>(ProceduralMesh::Sphere(10, 6)); break;
        case ProceduralMesh::Shape::Cone: m = std::make_shared<Mesh>(ProceduralMesh::Cone(8)); break;
        default: m = ProceduralMesh::Build(shape); break;
    }
    return m;
}

MeshRenderer* Part(SceneObject* parent, int layer, ProceduralMesh::Shape shape, Vec3 at, Vec3 size,
                   const AssetRef<Material>& material, const Color& tint) {
    SceneObject* o = Engine::Current().CreateObject("Part", parent);
    o->SetLayer(layer);
    o->SetLocalPosition(at);
    o->SetLocalScale(size);
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = AssetRef<Mesh>(CrowdMesh(shape));
    r->SetSharedMaterial(0, material);
    r->Properties().SetColor(Material::Ids::Color, tint);
    return r;
}

// A street of 200 people: each a disguise (layer 7: body, head, two arms) over a true body
// (layer 6: body, head, antenna), a lit ground with fog, the scanner's window and a HUD.
void BuildCrowd(Engine& engine) {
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
    Part(engine.CreateObject("Street"), 0, ProceduralMesh::Shape::Plane, {0, 0, 20}, {60, 1, 80}, skin,
         {0.4f, 0.4f, 0.45f, 1});
    for (int i = 0; i < 200; ++i) {
        SceneObject* person = engine.CreateObject("Person");
        person->SetPosition({-14.0f + static_cast<float>(i % 20) * 1.5f, 0, static_cast<float>(i / 20) * 3.0f});
        const Color shirt{static_cast<float>(i % 7) / 7, 0.4f, static_cast<float>(i % 3) / 3, 1};
        Part(person, RenderLayers::kOutside, ProceduralMesh::Shape::Capsule, {0, 1, 0}, {0.6f, 0.6f, 0.6f}, skin, shirt);
        Part(person, RenderLayers::kOutside, ProceduralMesh::Shape::Sphere, {0, 2.1f, 0}, {0.45f, 0.45f, 0.45f}, skin,
             {0.9f, 0.75f, 0.6f, 1});
        Part(person, RenderLayers::kOutside, ProceduralMesh::Shape::Box, {-0.4f, 1.1f, 0}, {0.15f, 0.7f, 0.15f}, skin, shirt);
        Part(person, RenderLayers::kOutside, ProceduralMesh::Shape::Box, {0.4f, 1.1f, 0}, {0.15f, 0.7f, 0.15f}, skin, shirt);
        Part(person, RenderLayers::kInside, ProceduralMesh::Shape::Capsule, {0, 1, 0}, {0.7f, 0.6f, 0.7f}, alien,
             {0.3f, 0.9f, 0.3f, 1});
        Part(person, RenderLayers::kInside, ProceduralMesh::Shape::Sphere, {0, 2.2f, 0}, {0.6f, 0.5f, 0.6f}, alien,
             {0.3f, 0.9f, 0.3f, 1});
        Part(person, RenderLayers::kInside, ProceduralMesh::Shape::Cone, {0, 2.7f, 0}, {0.1f, 0.4f, 0.1f}, alien,
             {0.9f, 0.2f, 0.9f, 1});
    }
    // The scanner's screen, held in front of the camera over a third of the view.
    SceneObject* scanner = engine.CreateObject("Scanner", cam);
    scanner->SetLocalPosition({1.2f, -0.3f, 3});
    auto* window = scanner->AddComponent<MeshRenderer>();
    window->shape = ProceduralMesh::Shape::Quad;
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

void Render_BusyCrowd1280x720(benchmark::State& state) {
    LogCapture quiet;
    DesktopWindow::Options o;
    o.offscreen = true;
    o.width = 1280;
    o.height = 720;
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
        Input::SetScreenSize(1280, 720);
        BuildCrowd(engine);
        engine.StepFixed();
        for (auto _ : state) {
            engine.StepFixed();
            renderer->RenderFrame(1280, 720);
            window->Finish();
        }
        const auto& s = renderer->LastFrame();
        state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
        state.counters["draw_calls"] = s.drawCalls;
        state.counters["triangles"] = s.triangles;
        state.counters["items"] = s.items;
        state.SetLabel(window->RendererName());
        engine.Scenes().UnloadAll();
    }
}
BENCHMARK(Render_BusyCrowd1280x720)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

}  // namespace
}  // namespace zv

#endif
