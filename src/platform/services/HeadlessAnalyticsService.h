/*
 * Keeps analytics events in memory for later comparison. Custom and level events go to separate
 * lists, so the order between the two kinds is not recorded.
 */
#pragma once

#include "platform/services/AnalyticsService.h"

#include <string>
#include <vector>

namespace zv {

// Records every analytics event, in order.
class HeadlessAnalyticsService final : public AnalyticsService {
public:
    struct CustomEvent {
        std::string name;
        Provider provider;
        // Compares both fields, which also lets whole vectors of events be compared with ==.
        bool operator==(const CustomEvent&) const = default;
    };
    struct LevelEvent {
        LevelEventType type;
        int levelNumber;
        bool operator==(const LevelEvent&) const = default;
    };

    void TrackCustomEvent(const std::string& eventName, Provider provider) override;
    void TrackLevelEvents(LevelEventType eventType, int levelNumber) override;

    // Refers to the live list, so later events appear in it.
    const std::vector<CustomEvent>& CustomEvents() const { return customEvents; }
    const std::vector<LevelEvent>& LevelEvents() const { return levelEvents; }

private:
    std::vector<CustomEvent> customEvents;
    std::vector<LevelEvent> levelEvents;
};

}  // namespace zv
