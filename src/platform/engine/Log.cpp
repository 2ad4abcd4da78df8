/*
 * Passes each message to the registered captures and then to one shared logger, which writes to
 * stderr and, once SetFile has been called with a path, to a file as well. A silent capture or the
 * print level can stop the second step but not the first, so captures also see messages that are
 * not printed.
 */
#include "platform/engine/Log.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <memory>

namespace zv {
namespace {

struct LogState {
    std::shared_ptr<spdlog::logger> logger;
    std::shared_ptr<spdlog::sinks::basic_file_sink_mt> fileSink;
    std::vector<LogCapture*> captures;
    Log::Level printLevel = Log::Level::Info;

    LogState() {
        logger = std::make_shared<spdlog::logger>("zorvane", std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
        logger->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
        // Lets everything through, leaving printLevel in Write as the one filter.
        logger->set_level(spdlog::level::trace);
    }
};

LogState& State() {
    static LogState state;
    return state;
}

spdlog::level::level_enum ToSpd(Log::Level level) {
    switch (level) {
        case Log::Level::Info:
            return spdlog::level::info;
        case Log::Level::Warning:
            return spdlog::level::warn;
        case Log::Level::Error:
            return spdlog::level::err;
    }
    return spdlog::level::info;
}

}  // namespace

void Log::Write(Level level, std::string_view message) {
    LogState& s = State();
    bool silenced = false;
    for (LogCapture* c : s.captures) {
        c->Add(level, message);
        // The loop does not stop at a silent capture, so the ones after it still receive the
        // message.
        silenced = silenced || c->Silent();
    }
    if (silenced || level < s.printLevel) return;
    // The message goes in as an argument, so braces in its text are not read as format fields.
    s.logger->log(ToSpd(level), "{}", message);
}

void Log::SetPrintLevel(Level level) { State().printLevel = level; }

// Replaces the current log file; an empty path just drops it. The old sink goes first, so if the
// new file cannot be opened, logging carries on to stderr alone.
void Log::SetFile(const std::string& path) {
    LogState& s = State();
    auto& sinks = s.logger->sinks();
    if (s.fileSink) {
        sinks.erase(std::remove(sinks.begin(), sinks.end(), s.fileSink), sinks.end());
        s.fileSink.reset();
    }
    if (path.empty()) return;
    try {
        // The true argument truncates an existing file.
        s.fileSink = std::make_shared<spdlog::sinks::basic_file_sink_mt>(path, true);
        sinks.push_back(s.fileSink);
    } catch (const spdlog::spdlog_ex& e) {
        s.logger->warn("Log file {} could not be opened: {}", path, e.what());
    }
}

const char* Log::LevelName(Level level) {
    switch (level) {
        case Level::Info:
            return "info";
        case Level::Warning:
            return "warning";
        case Level::Error:
            return "error";
    }
    return "info";
}

LogCapture::LogCapture() { State().captures.push_back(this); }

// State holds plain pointers to captures, so each one must take itself out before it goes.
LogCapture::~LogCapture() {
    auto& c = State().captures;
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

bool LogCapture::Contains(Log::Level level, std::string_view text) const {
    return std::any_of(entries.begin(), entries.end(),
                       [&](const Entry& e) { return e.level == level && e.message.find(text) != std::string::npos; });
}

bool LogCapture::Contains(std::string_view text) const {
    return std::any_of(entries.begin(), entries.end(),
                       [&](const Entry& e) { return e.message.find(text) != std::string::npos; });
}

int LogCapture::Count(Log::Level level) const {
    return static_cast<int>(
        std::count_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.level == level; }));
}

}  // namespace zv
