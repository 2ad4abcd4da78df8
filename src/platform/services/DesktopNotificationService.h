#pragma once

#include "platform/services/NotificationService.h"

#include <string>

namespace zv {

// Keeps the schedule in a JSON file in the data folder, so a player or tester can see what would
// fire and when, and logs each notification scheduled. The schedule survives between runs, as a
// phone's would.
class DesktopNotificationService final : public NotificationService {
public:
    static constexpr const char* DefaultFileName = "notifications.json";

    explicit DesktopNotificationService(std::string fileName = DefaultFileName);

    // Picks up the schedule left by an earlier run. A file that cannot be understood is kept aside
    // (".bad") with a warning, and the schedule starts empty.
    void Initialize() override;

    std::string Path() const;

protected:
    void OnScheduled(const LocalNotification& notification) override;
    void OnCancelledAll() override;

private:
    void Save();

    std::string fileName;
};

}  // namespace zv
