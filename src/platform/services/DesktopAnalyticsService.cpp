/*
 * Turns each analytics call into one JSON record appended to a file, with "kind" telling the two
 * record shapes apart.
 */
#include "platform/services/DesktopAnalyticsService.h"

namespace zv {

DesktopAnalyticsService::DesktopAnalyticsService(std::string fileName) : file(std::move(fileName)) {}

void DesktopAnalyticsService::TrackCustomEvent(const std::string& eventName, Provider provider) {
    file.Append({{"kind", "custom"}, {"provider", Name(provider)}, {"name", eventName}});
}

void DesktopAnalyticsService::TrackLevelEvents(LevelEventType eventType, int levelNumber) {
    // The type is passed as text and the level as a number.
    file.Append({{"kind", "level"}, {"type", Name(eventType)}, {"level", levelNumber}});
}

}  // namespace zv
