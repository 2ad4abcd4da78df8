/*
 * Keeps the process-wide folders, clock and run flags in static storage, with defaults that hold
 * until a setter replaces them. The folder paths are worked out from the environment on first use,
 * and later calls return the stored value. Creating the data folder is a separate step, so a path
 * set beforehand is the one created.
 */
#include "platform/engine/Application.h"

#include "platform/engine/Log.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#ifndef ZV_VERSION
#define ZV_VERSION "0.0.0"
#endif

namespace zv {
namespace {

// A variable set but empty counts as unset; with neither usable, the folder is relative to the
// working directory.
std::string DefaultDataPath() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/zorvane";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/zorvane";
    return "zorvane-data";
}

std::string DefaultConfigPath() {
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) return std::string(xdg) + "/zorvane";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.config/zorvane";
    return "zorvane-config";
}

std::string& ConfigPathStorage() {
    static std::string path = DefaultConfigPath();
    return path;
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

// Trailing slashes go, so "/tmp/a//" is kept as "/tmp/a"; the size test leaves the root "/" whole.
void Application::SetDataPath(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    DataPathStorage() = std::move(path);
}

const std::string& Application::ConfigPath() { return ConfigPathStorage(); }

void Application::SetConfigPath(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    ConfigPathStorage() = std::move(path);
}

bool Application::MakePrivateFolder(const std::string& folder, std::string& error) {
    // An empty name succeeds without creating anything.
    if (folder.empty()) return true;
    std::error_code ec;
    const std::filesystem::path path(folder);
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    // The mode is given at creation, so the folder is never briefly open to others. EEXIST is
    // accepted, which lets repeated calls succeed.
    if (!ec && ::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        ec = std::error_code(errno, std::generic_category());
    // EEXIST may also mean a plain file, which is reported as not a directory; an error from the
    // check itself is kept.
    if (!ec && !std::filesystem::is_directory(path, ec) && !ec) ec = std::make_error_code(std::errc::not_a_directory);
    if (ec) {
        error = ec.message();
        return false;
    }
    return true;
}

bool Application::EnsureDataPath() {
    std::string error;
    if (!MakePrivateFolder(DataPath(), error)) {
        Log::Error("Data folder {} cannot be created: {}", DataPath(), error);
        return false;
    }
    return true;
}

std::chrono::system_clock::time_point Application::Now() {
    // An empty function means the system clock, which is how Reset restores it.
    return ClockStorage() ? ClockStorage()() : std::chrono::system_clock::now();
}

void Application::SetClock(Clock clock) { ClockStorage() = std::move(clock); }

void Application::Reset() {
    targetFrameRate = 60;
    backKeyLeavesApp = true;
    devRun = false;
    quitRequested = false;
    ClockStorage() = nullptr;
    // Reads the environment again rather than reusing the first answer.
    DataPathStorage() = DefaultDataPath();
}

}  // namespace zv
