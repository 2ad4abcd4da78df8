#pragma once

#include <fmt/core.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zv {

// The game's log: three levels, fixed message texts, formatted with fmt ("{0}" placeholders work).
class Log {
public:
    enum class Level { Info, Warning, Error };

    template <typename... Args>
    static void Info(fmt::format_string<Args...> f, Args&&... args) {
        Write(Level::Info, fmt::format(f, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Warning(fmt::format_string<Args...> f, Args&&... args) {
        Write(Level::Warning, fmt::format(f, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Error(fmt::format_string<Args...> f, Args&&... args) {
        Write(Level::Error, fmt::format(f, std::forward<Args>(args)...));
    }

    // A guard in one line: writes the message only when `failed` holds, and returns `failed`, so
    // `if (Log::WarningIf(!camera, "no camera")) return;`. The arguments are evaluated either way, so
    // a guard whose message costs something to build, or is safe to build only on failure, stays an if.
    template <typename... Args>
    static bool InfoIf(bool failed, fmt::format_string<Args...> f, Args&&... args) {
        if (failed) Write(Level::Info, fmt::format(f, std::forward<Args>(args)...));
        return failed;
    }
    template <typename... Args>
    static bool WarningIf(bool failed, fmt::format_string<Args...> f, Args&&... args) {
        if (failed) Write(Level::Warning, fmt::format(f, std::forward<Args>(args)...));
        return failed;
    }
    template <typename... Args>
    static bool ErrorIf(bool failed, fmt::format_string<Args...> f, Args&&... args) {
        if (failed) Write(Level::Error, fmt::format(f, std::forward<Args>(args)...));
        return failed;
    }

    static void Write(Level level, std::string_view message);
    // Messages below this level are not printed (captures still see everything).
    static void SetPrintLevel(Level level);
    // Route printed messages to a file as well as standard error; empty path stops the file.
    static void SetFile(const std::string& path);
    static const char* LevelName(Level level);
};

// Collects every message written while it lives; captures nest, the innermost sees them all first.
class LogCapture {
public:
    struct Entry {
        Log::Level level;
        std::string message;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Entry>& Entries() const { return entries; }
    // True when some message of this level contains the text.
    bool Contains(Log::Level level, std::string_view text) const;
    bool Contains(std::string_view text) const;
    int Count(Log::Level level) const;
    void Clear() { entries.clear(); }
    // Stop echoing captured messages to the printed log.
    void SetSilent(bool silent) { this->silent = silent; }
    bool Silent() const { return silent; }
    void Add(Log::Level level, std::string_view message) { entries.push_back({level, std::string(message)}); }

private:
    std::vector<Entry> entries;
    bool silent = true;
};

}  // namespace zv
