/*
 * Gives each haptic effect a fixed name, and "Unknown" for a value outside the enumeration.
 */
#include "platform/services/HapticsService.h"

namespace zv {

const char* HapticsService::Name(Effect effect) {
    switch (effect) {
        case Effect::LightTap:
            return "LightTap";
        case Effect::MediumTap:
            return "MediumTap";
        case Effect::HeavyTap:
            return "HeavyTap";
        case Effect::LongVibration:
            return "LongVibration";
    }
    return "Unknown";
}

}  // namespace zv
