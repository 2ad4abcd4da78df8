/*
 * Formats system clock times as ISO 8601 text, in UTC with milliseconds or in local time with its
 * offset.
 */
#include "platform/services/Timestamps.h"

#include <fmt/core.h>

#include <ctime>

namespace zv {

std::string UtcTimestamp(std::chrono::system_clock::time_point time) {
    using namespace std::chrono;
    const auto sinceEpoch = duration_cast<milliseconds>(time.time_since_epoch());
    auto millis = sinceEpoch.count() % 1000;
    auto seconds = static_cast<std::time_t>(sinceEpoch.count() / 1000);
    // Division rounds towards zero, so times before 1970 need a borrow: -1 ms gives 0 s and -1 ms,
    // which becomes -1 s and 999 ms, printed as 23:59:59.999.
    if (millis < 0) {
        millis += 1000;
        --seconds;
    }
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &tm);
    return fmt::format("{}.{:03}Z", text, millis);
}

std::string LocalTimestamp(std::chrono::system_clock::time_point time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm tm{};
    localtime_r(&seconds, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &tm);
    const long offset = tm.tm_gmtoff;
    // The sign is split off so hours and minutes stay positive: -12600 s prints as -03:30.
    const long magnitude = offset < 0 ? -offset : offset;
    return fmt::format("{}{}{:02}:{:02}", text, offset < 0 ? '-' : '+', magnitude / 3600, magnitude % 3600 / 60);
}

}  // namespace zv
