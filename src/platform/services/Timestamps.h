#pragma once

#include <chrono>
#include <string>

namespace zv {

// "2024-05-02T10:00:00.123Z": the moment an event was recorded.
std::string UtcTimestamp(std::chrono::system_clock::time_point time);
// "2024-05-03T12:00:00+02:00": a time as the player's clock shows it.
std::string LocalTimestamp(std::chrono::system_clock::time_point time);

}  // namespace zv
