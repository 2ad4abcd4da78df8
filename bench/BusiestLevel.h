#pragma once

#include "core/GameTypes.h"
#include "core/SaveFile.h"
#include "core/SaveStore.h"
#include "platform/data/Content.h"
#include "platform/engine/Application.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

namespace zv::bench {

// Stadium Gates, the zone's fifth level in campaign order: the most sections and the largest crowds.
inline constexpr int kBusiestLevelIndex = 4;

// With the engine up: a fresh data folder whose progress stands at the busiest level, the game's types and the
// shipped content loaded. False, with the benchmark skipped, when the content does not load.
inline bool PrepareBusiestLevel(benchmark::State& state, const std::filesystem::path& dir) {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    Application::SetDataPath(dir.string());
    SaveFile progress;
    progress.totalLevelsCompleted = kBusiestLevelIndex;
    progress.highestLevel = kBusiestLevelIndex;
    SaveStore().Save(progress);
    RegisterGameTypes();
    std::vector<std::string> errors;
    if (Content::Load(ZV_SOURCE_DIR "/content", errors)) return true;
    state.SkipWithError(errors.empty() ? "content does not load" : errors[0].c_str());
    return false;
}

}  // namespace zv::bench
