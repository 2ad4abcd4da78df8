#include "platform/services/DesktopHapticsService.h"

namespace zv {

DesktopHapticsService::Rumble DesktopHapticsService::RumbleFor(Effect effect) {
    // Taps are short enough to feel like a click; the long vibration is the one the player notices.
    switch (effect) {
        case Effect::LightTap:
            return {0.15f, 0.35f, 40};
        case Effect::MediumTap:
            return {0.4f, 0.6f, 60};
        case Effect::HeavyTap:
            return {0.8f, 1.0f, 90};
        case Effect::LongVibration:
            return {0.7f, 0.7f, 500};
    }
    return {0, 0, 0};
}

void DesktopHapticsService::Send(Effect effect) {
    if (sink)
        sink(RumbleFor(effect));
    else
        ++unsentCount;
}

}  // namespace zv
