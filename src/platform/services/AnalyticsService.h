/*
 * Declares the interface for reporting custom events, each aimed at one provider, and level
 * events, which name no provider.
 */
#pragma once

#include <string>

namespace zv {

// Analytics events to the game's two destinations.
class AnalyticsService {
public:
    enum class Provider { AppAnalytics, ProductAnalytics };
    enum class LevelEventType { Start, Fail, Complete };

    virtual ~AnalyticsService() = default;
    virtual void TrackCustomEvent(const std::string& eventName, Provider provider) = 0;
    virtual void TrackLevelEvents(LevelEventType eventType, int levelNumber) = 0;

    // Both overloads return string literals, so the pointer stays valid.
    static const char* Name(Provider provider);
    static const char* Name(LevelEventType eventType);
};

}  // namespace zv
