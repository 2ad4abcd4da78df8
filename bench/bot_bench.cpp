// The bot on the busiest level: how fast the game's logic runs headless on one core, and what a frame costs.
// Run: ./build/default/bench/zv_bench --benchmark_filter=Bot
#include "Autoplay.h"

#include "core/GameTypes.h"
#include "core/SaveFile.h"
#include "core/SaveStore.h"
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

#include <cstdio>
#include <filesystem>

namespace zv {
namespace {

// The last level of the zone has the most sections and the largest crowds.
constexpr int kBusiestLevelIndex = 5;

// Each iteration plays one level from a fresh engine and a fresh save. The counters divide by the
// bot's own logic time, so setup and content loading stay out of them, though the benchmark's time
// per iteration includes both.
void Bot_BusiestLevel(benchmark::State& state) {
    Log::SetPrintLevel(Log::Level::Error);
    // The process id keeps two runs at the same time out of each other's folder.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("zv-bot-bench-" + std::to_string(::getpid()));
    uint64_t frames = 0;
    double logicSeconds = 0;
    int won = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        {
            Engine engine(Engine::Config{1.0f / 60.0f, 1});
            PhysicsWorld physics(engine);
            NullMixer mixer;
            AudioSystem audio(engine, &mixer);
            // The path has to be set before the save is written, and the save written before the
            // bot starts, as Start picks the level from the saved progress.
            Application::SetDataPath(dir.string());
            SaveFile progress;
            progress.totalLevelsCompleted = kBusiestLevelIndex;
            progress.highestLevel = kBusiestLevelIndex;
            SaveStore().Save(progress);
            RegisterGameTypes();
            std::vector<std::string> errors;
            if (!Content::Load(ZV_SOURCE_DIR "/content", errors)) {
                state.SkipWithError(errors.empty() ? "content does not load" : errors[0].c_str());
                // Leaves the timing loop; if nothing was played, the zero check below returns
                // before any division.
                break;
            }
            HeadlessHost host(engine);
            app::Autoplay::Options options;
            options.levels = 1;
            app::Autoplay bot(host, options);
            std::FILE* quiet = std::fopen("/dev/null", "w");
            won += bot.Run(quiet) == 0 ? 1 : 0;
            std::fclose(quiet);
            frames += bot.LogicFrames();
            logicSeconds += bot.LogicSeconds();
            // Runs while the engine, host and bot still exist; they are destroyed at the closing
            // brace, before the next iteration builds its own.
            Services::Reset();
        }
    }
    std::filesystem::remove_all(dir);
    if (frames == 0 || logicSeconds <= 0) return;
    state.counters["logic_frames_per_s"] = static_cast<double>(frames) / logicSeconds;
    // For example, 30,000 frames in 1.5 s of logic give 20,000 frames per second and 50
    // microseconds per frame.
    state.counters["logic_us_per_frame"] = logicSeconds * 1e6 / static_cast<double>(frames);
    state.counters["frames_per_run"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
    state.counters["won"] = won;
}
BENCHMARK(Bot_BusiestLevel)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace zv
