#pragma once

#include <cctype>
#include <string>

namespace zv::app {

// How far the bot's finger travels in a frame while sweeping, in pixels.
inline constexpr float kSweepSpeed = 48;

// Button labels are matched without regard to case.
inline std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace zv::app
