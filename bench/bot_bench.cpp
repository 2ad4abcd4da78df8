// The bot on the busiest level: how fast the game's logic runs headless on one core, and what a frame costs.
// Run: ./build/default/bench/zv_bench --benchmark_filter=Bot
// Bot_SteadyAllocations counts the heap allocations inside each logic frame of the same play (the bot's own
// looking between frames is not counted): the median frame, the mean, and the share of frames that allocate.
#include "AllocationCounter.h"
#include "Autoplay.h"
#include "BusiestLevel.h"

#include "core/GameTypes.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullMixer.h"
#include "platform/data/Content.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/services/Services.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>

namespace zv {
namespace {

// Plays the busiest level once from a fresh engine and data folder; false when the content does not load.
bool PlayBusiestLevel(benchmark::State& state, const std::filesystem::path& dir, app::Autoplay::Options options,
                      const std::function<void(const app::Autoplay&, bool won)>& done) {
    Engine engine(Engine::Config{1.0f / 60.0f, 1});
    PhysicsWorld physics(engine);
    NullMixer mixer;
    AudioSystem audio(engine, &mixer);
    if (!bench::PrepareBusiestLevel(state, dir)) return false;
    HeadlessHost host(engine);
    options.levels = 1;
    app::Autoplay bot(host, options);
    std::FILE* quiet = std::fopen("/dev/null", "w");
    const bool won = bot.Run(quiet) == 0;
    std::fclose(quiet);
    done(bot, won);
    Services::Reset();
    return true;
}

std::filesystem::path BenchDir() {
    return std::filesystem::temp_directory_path() / ("zv-bot-bench-" + std::to_string(::getpid()));
}

void Bot_BusiestLevel(benchmark::State& state) {
    Log::SetPrintLevel(Log::Level::Error);
    const std::filesystem::path dir = BenchDir();
    uint64_t frames = 0;
    double logicSeconds = 0;
    int won = 0;
    for (auto _ : state) {
        const bool played = PlayBusiestLevel(state, dir, {}, [&](const app::Autoplay& bot, bool victory) {
            won += victory ? 1 : 0;
            frames += bot.LogicFrames();
            logicSeconds += bot.LogicSeconds();
        });
        if (!played) break;
    }
    std::filesystem::remove_all(dir);
    if (frames == 0 || logicSeconds <= 0) return;
    state.counters["logic_frames_per_s"] = static_cast<double>(frames) / logicSeconds;
    state.counters["logic_us_per_frame"] = logicSeconds * 1e6 / static_cast<double>(frames);
    state.counters["frames_per_run"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
    state.counters["won"] = won;
}
BENCHMARK(Bot_BusiestLevel)->Unit(benchmark::kMillisecond)->Iterations(3);

constexpr uint64_t kSteadyTraceLimit = 8;

void Bot_SteadyAllocations(benchmark::State& state) {
    Log::SetPrintLevel(Log::Level::Error);
    const std::filesystem::path dir = BenchDir();
    std::vector<uint64_t> perFrame;
    uint64_t before = 0;
    size_t mark = 0;
    bool inFrame = false;
    app::Autoplay::Options options;
    options.beforeFrame = [&] {
        mark = bench::TraceMark();
        bench::TraceAllocations(true);
        before = bench::AllocationCount();
        inFrame = true;
    };
    options.afterFrame = [&] {
        const uint64_t now = bench::AllocationCount();
        bench::TraceAllocations(false);
        // A trace keeps the steady frames only: loads and spawns are expected to allocate.
        if (now - before > kSteadyTraceLimit) bench::TraceRewind(mark);
        if (inFrame) perFrame.push_back(now - before);
        inFrame = false;
    };
    for (auto _ : state)
        if (!PlayBusiestLevel(state, dir, options, [](const app::Autoplay&, bool) {})) break;
    bench::ReportAllocationTrace();
    std::filesystem::remove_all(dir);
    if (perFrame.empty()) return;
    std::vector<uint64_t> sorted = perFrame;
    std::sort(sorted.begin(), sorted.end());
    uint64_t total = 0, allocating = 0;
    for (uint64_t n : perFrame) {
        total += n;
        allocating += n > 0 ? 1 : 0;
    }
    const auto frames = static_cast<double>(perFrame.size());
    state.counters["median_allocs_per_frame"] = static_cast<double>(sorted[sorted.size() / 2]);
    state.counters["p95_allocs_per_frame"] = static_cast<double>(sorted[sorted.size() * 95 / 100]);
    state.counters["mean_allocs_per_frame"] = static_cast<double>(total) / frames;
    state.counters["allocating_frames_pct"] = 100.0 * static_cast<double>(allocating) / frames;
    state.counters["frames"] = frames;
}
BENCHMARK(Bot_SteadyAllocations)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace zv
