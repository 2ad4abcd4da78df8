/*
 * Builds a daily repeating notification from the rescue count and the clock, then hands it to the
 * notification service. Schedule supplies the current time, For fills in the text, and NextNoon
 * works out the first firing in local time.
 */
#include "core/DailyReminder.h"

#include "core/GameControl.h"
#include "platform/engine/Application.h"
#include "platform/services/Services.h"

#include <fmt/format.h>

#include <algorithm>
#include <ctime>

namespace zv {

void DailyReminder::Schedule(int totalRescued) {
    Services::Notifications().ScheduleRepeating(For(totalRescued, Application::Now()));
}

LocalNotification DailyReminder::For(int totalRescued, std::chrono::system_clock::time_point now) {
    LocalNotification n;
    n.title = GameControl::kReminderTitle;
    // With 40 rescued the text says 123 (163 - 40); from 163 upwards it stays at 0 instead of
    // going negative.
    n.text = fmt::format("Come back! You still have {0} citizens to save!",
                         std::max(0, GameControl::kCitizensToSave - totalRescued));
    n.fireTime = NextNoon(now);
    n.repeatInterval = std::chrono::hours(24);
    n.smallIcon = GameControl::kReminderSmallIcon;
    n.largeIcon = GameControl::kReminderLargeIcon;
    n.customData = GameControl::kReminderCustomData;
    return n;
}

std::chrono::system_clock::time_point DailyReminder::NextNoon(std::chrono::system_clock::time_point now) {
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    // The day may run past the month's end: mktime turns 32 January into 1 February.
    local.tm_mday += 1;
    local.tm_hour = GameControl::kReminderHour;
    local.tm_min = 0;
    local.tm_sec = 0;
    // Let the calendar decide on daylight saving for that day.
    local.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

}  // namespace zv
