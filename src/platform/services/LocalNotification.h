#pragma once

#include <chrono>
#include <string>

namespace zv {

// A repeating local notification: first fires at fireTime, then every repeatInterval.
struct LocalNotification {
    std::string title;
    std::string text;
    std::chrono::system_clock::time_point fireTime;
    std::chrono::seconds repeatInterval{0};
    std::string smallIcon;
    std::string largeIcon;
    std::string customData;
};

}  // namespace zv
