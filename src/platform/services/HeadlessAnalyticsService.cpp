/*
 * Appends each analytics call to one of two lists, custom or level, with its arguments unchanged.
 */
#include "platform/services/HeadlessAnalyticsService.h"

namespace zv {

void HeadlessAnalyticsService::TrackCustomEvent(const std::string& eventName, Provider provider) {
    customEvents.push_back({eventName, provider});
}

void HeadlessAnalyticsService::TrackLevelEvents(LevelEventType eventType, int levelNumber) {
    levelEvents.push_back({eventType, levelNumber});
}

}  // namespace zv
