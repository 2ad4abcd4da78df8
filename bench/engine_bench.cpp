// Per-frame engine costs and scene loading speed. Run: ./build/default/bench/zv_bench --benchmark_filter=Engine
#include "platform/data/ComponentRegistry.h"
#include "platform/data/Fields.h"
#include "platform/data/SceneLoader.h"
#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"

#include <benchmark/benchmark.h>

namespace zv {
namespace {

// Times the engine's fixed step under three loads, and the building of a scene from JSON text. The
// step benchmarks fill a fresh engine with components or sequences, take one untimed step, then
// time one StepFixed per iteration. The load benchmark generates its text once and builds a new
// Scene from it in each iteration. Spinner serves both sides: as a component to update, and as the
// type named in the generated text, so it has to be registered before loading starts.
class Spinner : public Component {
    ZV_COMPONENT(Spinner)
public:
    float speed = 90;
    Vec3 axis{0, 1, 0};
    Ref<SceneObject> target;
    int ticks = 0;
    void Update() override { ++ticks; }
    // These names are the JSON keys GeneratedScene writes, so a rename must be made in both
    // places.
    static void DescribeFields(FieldTable<Spinner>& t) {
        t.Add("speed", &Spinner::speed).Add("axis", &Spinner::axis).Add("target", &Spinner::target);
    }
};

class Waiter : public Component {
public:
    // Never returns, so the number of sequences to resume stays the same from step to step.
    Sequence EveryFrame() {
        for (;;) co_await Wait::NextFrame();
    }
    // A billion seconds outlasts any run, so these sequences stay waiting throughout.
    Sequence Long() { co_await Wait::Seconds(1e9); }
};

void Engine_ComponentUpdate(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Engine engine;
    engine.Scenes().CreateScene("Bench");
    for (int i = 0; i < count; ++i) engine.CreateObject("S")->AddComponent<Spinner>();
    // Keeps work done only on the first step out of the timed loop.
    engine.StepFixed();
    for (auto _ : state) engine.StepFixed();
    state.SetItemsProcessed(state.iterations() * count);
    // The rate flag gives updates per second and kInvert turns that into seconds per update:
    // 10,000 updates in a 50 microsecond step give 5e-9, shown as 5n.
    state.counters["ns_per_update"] = benchmark::Counter(
        static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(Engine_ComponentUpdate)->Arg(10000)->Unit(benchmark::kMicrosecond);

void Engine_SequenceResume(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Engine engine;
    engine.Scenes().CreateScene("Bench");
    auto* w = engine.CreateObject("W")->AddComponent<Waiter>();
    for (int i = 0; i < count; ++i) w->StartSequence(w->EveryFrame());
    engine.StepFixed();
    for (auto _ : state) engine.StepFixed();
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["ns_per_resume"] = benchmark::Counter(
        static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(Engine_SequenceResume)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The goal's setting: 10,000 components updating while 10,000 sequences wait.
void Engine_FrameWithWaitingSequences(benchmark::State& state) {
    Engine engine;
    engine.Scenes().CreateScene("Bench");
    for (int i = 0; i < 10000; ++i) engine.CreateObject("S")->AddComponent<Spinner>();
    auto* w = engine.CreateObject("W")->AddComponent<Waiter>();
    for (int i = 0; i < 10000; ++i) w->StartSequence(w->Long());
    engine.StepFixed();
    for (auto _ : state) engine.StepFixed();
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(Engine_FrameWithWaitingSequences)->Unit(benchmark::kMicrosecond);

// Each group is one parent with nine children, so 5,000 objects become 500 groups holding 4,500
// Spinners. The division rounds down, so pass multiples of ten or objects_per_second will count
// objects that were not generated.
std::string GeneratedScene(int objects) {
    std::string s = R"({"name": "Generated", "objects": [)";
    int groups = objects / 10;
    for (int g = 0; g < groups; ++g) {
        if (g) s += ",";
        s += R"({"name": "Group )" + std::to_string(g) + R"(", "position": [1, 2, 3], "children": [)";
        for (int c = 0; c < 9; ++c) {
            if (c) s += ",";
            // The raw string runs over line ends, which is harmless because they fall between JSON
            // tokens. The target names the item's own parent group.
            s += R"({"name": "Item )" + std::to_string(c) + R"(", "position": [0.5, 0, )" + std::to_string(c) +
                 R"(], "rotation": [0, 45, 0], "layer": 10, "components": [{"type": "Spinner", "speed": 12.5,
                 "axis": [0, 0, 1], "target": "Group )" +
                 std::to_string(g) + R"("}]})";
        }
        s += "]}";
    }
    return s + "]}";
}

void Engine_SceneLoad(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    Engine engine;
    ComponentRegistry::Instance().Register<Spinner>();
    const std::string text = GeneratedScene(objects);
    LogCapture quiet;
    for (auto _ : state) {
        // Declared inside the loop, so destroying the scene is timed along with building it.
        Scene scene("Generated", 2);
        std::vector<std::string> errors;
        if (!SceneLoader::BuildSceneFromText(scene, text, "generated.json", errors)) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(scene.Roots().size());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
    state.counters["objects_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * objects, benchmark::Counter::kIsRate);
}
BENCHMARK(Engine_SceneLoad)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zv
