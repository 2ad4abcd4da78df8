/*
 * Keeps the data folder path and the replaceable clock in function-local statics, so each is set
 * up on first use whatever the order of static initialisation. Reset restores these together with
 * the flags held in the class.
 */
#include "platform/engine/Application.h"

#include "platform/engine/Log.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#ifndef ZV_VERSION
#define ZV_VERSION "0.0.0"
#endif

namespace zv {
namespace {

std::string DefaultDataPath() {
    // A variable that is set but empty counts as unset; otherwise the folder would land at the
    // filesystem root.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/zorvane";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/zorvane";
    return "zorvane-data";
}

std::string& DataPathStorage() {
    static std::string path = DefaultDataPath();
    return path;
}

Application::Clock& ClockStorage() {
    static Application::Clock clock;
    return clock;
}

}  // namespace

std::string Application::Version() { return ZV_VERSION; }

const std::string& Application::DataPath() { return DataPathStorage(); }

// Trailing slashes go, so "/tmp/zv//" becomes "/tmp/zv"; the size check leaves a lone "/" intact.
void Application::SetDataPath(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    DataPathStorage() = std::move(path);
}

bool Application::EnsureDataPath() {
    std::error_code ec;
    // The call also returns false when the folder already exists, so only the error code tells
    // failure.
    std::filesystem::create_directories(DataPath(), ec);
    if (ec) {
        Log::Error("Data folder {} cannot be created: {}", DataPath(), ec.message());
        return false;
    }
    return true;
}

std::chrono::system_clock::time_point Application::Now() {
    // An empty std::function tests false, which selects the system clock.
    return ClockStorage() ? ClockStorage()() : std::chrono::system_clock::now();
}

void Application::SetClock(Clock clock) { ClockStorage() = std::move(clock); }

void Application::Reset() {
    targetFrameRate = 60;
    backKeyLeavesApp = true;
    devRun = false;
    quitRequested = false;
    ClockStorage() = nullptr;
    DataPathStorage() = DefaultDataPath();
}

}  // namespace zv
