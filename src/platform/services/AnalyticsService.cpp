/*
 * Maps analytics providers and level event types to fixed names, returned as string literals that
 * callers need not free.
 */
#include "platform/services/AnalyticsService.h"

namespace zv {

const char* AnalyticsService::Name(Provider provider) {
    switch (provider) {
        case Provider::AppAnalytics:
            return "AppAnalytics";
        case Provider::ProductAnalytics:
            return "ProductAnalytics";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "Unknown";
}

const char* AnalyticsService::Name(LevelEventType eventType) {
    switch (eventType) {
        case LevelEventType::Start:
            return "Start";
        case LevelEventType::Fail:
            return "Fail";
        case LevelEventType::Complete:
            return "Complete";
    }
    return "Unknown";
}

}  // namespace zv
