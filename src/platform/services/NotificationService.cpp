/*
 * Maintains the in-memory schedule and calls the derived class's hook after each accepted change.
 */
#include "platform/services/NotificationService.h"

#include "platform/engine/Log.h"

#include <algorithm>

namespace zv {

void NotificationService::ScheduleRepeating(const LocalNotification& notification) {
    if (notification.repeatInterval.count() <= 0) {
        Log::Warning("Notification \"{0}\" refused: its repeat interval of {1} s is not positive", notification.title,
                     notification.repeatInterval.count());
        return;
    }
    auto same = std::find_if(scheduled.begin(), scheduled.end(), [&](const LocalNotification& n) {
        return n.title == notification.title && n.customData == notification.customData;
    });
    // Replacing in place keeps the entry's position and takes over every field, including a new
    // fire time.
    if (same != scheduled.end())
        *same = notification;
    else
        scheduled.push_back(notification);
    // The list is already up to date here, so a hook may read Scheduled().
    OnScheduled(notification);
}

void NotificationService::CancelAll() {
    scheduled.clear();
    OnCancelledAll();
}

}  // namespace zv
