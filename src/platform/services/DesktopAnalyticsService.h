#pragma once

#include "platform/services/AnalyticsService.h"
#include "platform/services/JsonLinesFile.h"

#include <string>

namespace zv {

// Analytics events as JSON lines in the data folder, one line per event.
class DesktopAnalyticsService final : public AnalyticsService {
public:
    static constexpr const char* DefaultFileName = "analytics.jsonl";

    explicit DesktopAnalyticsService(std::string fileName = DefaultFileName);

    void TrackCustomEvent(const std::string& eventName, Provider provider) override;
    void TrackLevelEvents(LevelEventType eventType, int levelNumber) override;

    std::string Path() const { return file.Path(); }

private:
    JsonLinesFile file;
};

}  // namespace zv
