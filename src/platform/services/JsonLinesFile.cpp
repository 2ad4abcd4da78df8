/*
 * Turns a record into one line of JSON and appends it to a file that is opened and closed on each
 * call, so no handle stays open in between. A flag remembers whether the last write failed, and a
 * success clears it.
 */
#include "platform/services/JsonLinesFile.h"

#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/services/Timestamps.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace zv {

JsonLinesFile::JsonLinesFile(std::string fileName) : fileName(std::move(fileName)) {}

std::string JsonLinesFile::Path() const { return Application::DataPath() + "/" + fileName; }

bool JsonLinesFile::Append(const nlohmann::ordered_json& record) {
    nlohmann::ordered_json line;
    line["time"] = UtcTimestamp(Application::Now());
    // Assigned after the stamp, so a record with its own "time" field replaces the value.
    for (const auto& [key, value] : record.items()) line[key] = value;
    // Event names come from anywhere; bytes that are not UTF-8 are replaced rather than thrown on.
    const std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";

    const std::string path = Path();
    std::string problem;
    std::error_code ec;
    std::filesystem::create_directories(Application::DataPath(), ec);
    if (std::FILE* f = std::fopen(path.c_str(), "a")) {
        const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
        // fclose may change errno, so the write's error is saved first.
        const int writeErrno = errno;
        // Buffered text may reach the file only in fclose, so its failure counts too.
        if (std::fclose(f) != 0 || !written) problem = std::strerror(written ? errno : writeErrno);
    } else {
        problem = std::strerror(errno);
    }

    if (problem.empty()) {
        failing = false;
        return true;
    }
    if (!failing) Log::Warning("Events cannot be written to {0}: {1}; further failures are not logged", path, problem);
    failing = true;
    return false;
}

}  // namespace zv
