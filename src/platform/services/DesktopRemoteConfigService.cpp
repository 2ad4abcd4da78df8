/*
 * Turns the members of one JSON object in a settings file into typed values for the base class to
 * serve. FetchAndActivate has ReadFile produce a Reading, which touches no state of the service,
 * and passes it to Complete, which logs the problems, activates the values and answers the caller.
 * While an engine runs, the answer is posted to the main thread, so the caller hears back after
 * FetchAndActivate has returned; without one, everything happens inside the call.
 */
#include "platform/services/DesktopRemoteConfigService.h"

#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

namespace zv {

DesktopRemoteConfigService::DesktopRemoteConfigService(std::string fileName) : fileName(std::move(fileName)) {}

DesktopRemoteConfigService::~DesktopRemoteConfigService() {
    // Destroying a std::thread that is still joinable ends the program, so the workers are joined
    // before the list goes. An answer they posted that has not run yet is skipped later, because
    // the base class's token has expired by then.
    for (auto& w : workers)
        if (w.joinable()) w.join();
}

std::string DesktopRemoteConfigService::Path() const { return Application::ConfigPath() + "/" + fileName; }

void DesktopRemoteConfigService::CheckDependencies(std::function<void(DependencyStatus)> done) {
    // Nothing to install on a desktop: the answer still comes a frame later, like any provider's.
    PostToMainThread([done = std::move(done)] {
        if (done) done(DependencyStatus::Available);
    });
}

void DesktopRemoteConfigService::FetchAndActivate(std::function<void(bool activated)> done) {
    const std::string path = Path();
    // No engine means no later frame to answer in, so done has already been called when this
    // returns.
    if (!Engine::TryCurrent()) {
        Complete(ReadFile(path), done);
        return;
    }
#ifdef __EMSCRIPTEN__
    // The browser build has no threads, and there the file is in memory: read now, answered a frame later.
    PostToMainThread([this, reading = ReadFile(path), done = std::move(done)] { Complete(reading, done); });
    return;
#endif
    // Taken before the worker starts, because Poster looks up the current engine and must run on
    // the main thread; the worker only calls the function it returned.
    auto post = Poster();
    workers.emplace_back([this, path, post = std::move(post), done = std::move(done)]() mutable {
        Reading reading = ReadFile(path);
        post([this, reading = std::move(reading), done = std::move(done)] { Complete(reading, done); });
    });
}

void DesktopRemoteConfigService::Complete(const Reading& reading, const std::function<void(bool)>& done) {
    for (const auto& problem : reading.problems) Log::Warning("{0}", problem);
    const bool read = reading.outcome == Reading::Outcome::Read;
    // Activation comes before done, so a caller that reads settings inside done already sees the
    // new values.
    if (read) Activate(reading.values);
    if (done) done(read);
}

DesktopRemoteConfigService::Reading DesktopRemoteConfigService::ReadFile(const std::string& path) {
    Reading reading;
    std::error_code ec;
    // The error_code form reports trouble without throwing. A missing file returns the Reading as
    // it was built: outcome Missing, no values and nothing to log.
    const auto status = std::filesystem::status(path, ec);
    if (status.type() == std::filesystem::file_type::not_found) return reading;
    auto unreadable = [&](const std::string& why) {
        reading.outcome = Reading::Outcome::Unreadable;
        reading.problems.push_back(
            fmt::format("Remote settings file {0} cannot be read ({1}); using the defaults", path, why));
        return reading;
    };
    // On Linux a folder can be opened as a stream and fails only when read, so it is turned away
    // here with a clear reason.
    if (std::filesystem::is_directory(status)) return unreadable("it is a folder");
    std::ifstream in(path, std::ios::binary);
    if (!in) return unreadable(std::strerror(errno));
    std::stringstream text;
    text << in.rdbuf();
    if (in.bad()) return unreadable(std::strerror(errno));

    nlohmann::json root;
    try {
        // The last two arguments ask for exceptions and for comments in the file to be skipped. An
        // empty file is a parse error too and ends as Malformed.
        root = nlohmann::json::parse(text.str(), nullptr, true, true);
    } catch (const nlohmann::json::exception& e) {
        // Not only syntax: a number beyond a double's range is the library's out_of_range.
        reading.outcome = Reading::Outcome::Malformed;
        reading.problems.push_back(
            fmt::format("Remote settings file {0} is malformed ({1}); using the defaults", path, e.what()));
        return reading;
    }
    if (!root.is_object()) {
        reading.outcome = Reading::Outcome::Malformed;
        reading.problems.push_back(
            fmt::format("Remote settings file {0} must hold an object of settings, not {1}; using the defaults", path,
                        root.type_name()));
        return reading;
    }

    reading.outcome = Reading::Outcome::Read;
    // One unusable member costs only itself: it adds a problem while the others are kept and the
    // outcome stays Read. The parser stores 20 as unsigned and -5 as signed, and is_number_integer
    // is true for both, hence the extra test in the signed branch.
    for (const auto& [key, value] : root.items()) {
        if (value.is_boolean()) {
            reading.values[key] = value.get<bool>();
        } else if (value.is_number_integer() && !value.is_number_unsigned()) {
            reading.values[key] = value.get<int64_t>();
        } else if (value.is_number_unsigned()) {
            const auto u = value.get<uint64_t>();
            // Value has no unsigned alternative. 9223372036854775807 still fits int64_t; anything
            // larger becomes the nearest double instead of wrapping to a negative number.
            if (u <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
                reading.values[key] = static_cast<int64_t>(u);
            else
                reading.values[key] = static_cast<double>(u);
        } else if (value.is_number_float()) {
            reading.values[key] = value.get<double>();
        } else if (value.is_string()) {
            reading.values[key] = value.get<std::string>();
        } else {
            // Reached by null, arrays and nested objects.
            reading.problems.push_back(
                fmt::format("Remote setting {0} in {1} is {2}, not a bool, number or string; ignored", key, path,
                            value.type_name()));
        }
    }
    return reading;
}

}  // namespace zv
