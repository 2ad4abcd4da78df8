#include "triggers/BlendTowards.h"

#include "platform/engine/Math.h"

namespace zv {

void BlendTowards::Step(float seconds, float duration, bool towardsEnd) {
    if (duration <= 0) {
        time = towardsEnd ? 1.0f : 0.0f;
        return;
    }
    // Kept inside the range, so a duration changed by the designer between runs cannot strand it.
    time = math::Clamp(time, 0.0f, duration);
    time = math::Clamp(time + (towardsEnd ? seconds : -seconds), 0.0f, duration);
}

float BlendTowards::Fraction(float duration) const {
    if (duration <= 0) return time > 0 ? 1.0f : 0.0f;
    return math::Clamp01(time / duration);
}

bool BlendTowards::Arrived(float duration, bool towardsEnd) const {
    const float f = Fraction(duration);
    return towardsEnd ? f >= 1.0f : f <= 0.0f;
}

}  // namespace zv
