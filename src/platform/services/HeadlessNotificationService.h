/*
 * Counts calls in place of scheduling anything with the system. The base class updates its list
 * before calling the hooks, so scheduleCount includes replacements but not refused notifications,
 * and cancelCount rises even when the list was empty.
 */
#pragma once

#include "platform/services/NotificationService.h"

namespace zv {

// Keeps the schedule in memory and counts the calls.
class HeadlessNotificationService final : public NotificationService {
public:
    void Initialize() override { ++initializeCount; }
    int InitializeCount() const { return initializeCount; }
    int ScheduleCount() const { return scheduleCount; }
    int CancelCount() const { return cancelCount; }

protected:
    void OnScheduled(const LocalNotification&) override { ++scheduleCount; }
    void OnCancelledAll() override { ++cancelCount; }

private:
    int initializeCount = 0;
    int scheduleCount = 0;
    int cancelCount = 0;
};

}  // namespace zv
