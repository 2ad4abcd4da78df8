#pragma once

#include "platform/services/LocalNotification.h"

#include <vector>

namespace zv {

// Local notifications. The game schedules its reminder again each time it loses focus, so a
// notification with the same title and custom data as one already scheduled replaces it instead of
// piling up beside it.
class NotificationService {
public:
    virtual ~NotificationService() = default;

    virtual void Initialize() = 0;
    // Refused with a warning when the repeat interval is not positive (it would fire without end).
    void ScheduleRepeating(const LocalNotification& notification);
    void CancelAll();

    const std::vector<LocalNotification>& Scheduled() const { return scheduled; }

protected:
    // After the schedule changed: one notification added or replaced, or all cancelled.
    virtual void OnScheduled(const LocalNotification& notification) = 0;
    virtual void OnCancelledAll() = 0;
    // For a service that keeps the schedule between runs.
    void RestoreSchedule(std::vector<LocalNotification> notifications) { scheduled = std::move(notifications); }

private:
    std::vector<LocalNotification> scheduled;
};

}  // namespace zv
