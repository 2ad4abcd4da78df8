#pragma once

#include "platform/services/LocalNotification.h"

#include <chrono>

namespace zv {

// The local notification that calls the player back at noon of the day after they left, counting down the
// citizens still to save. Its texts and icons are the game controller's constants.
struct DailyReminder {
    // Replaces the scheduled reminder with one built now.
    static void Schedule(int totalRescued);
    // The reminder as it would be scheduled at `now` (local time).
    static LocalNotification For(int totalRescued, std::chrono::system_clock::time_point now);
    // Noon of the local day after `now`.
    static std::chrono::system_clock::time_point NextNoon(std::chrono::system_clock::time_point now);
};

}  // namespace zv
