#pragma once

#include "platform/services/HapticsService.h"

#include <cstdint>
#include <functional>

namespace zv {

// Haptics as a gamepad rumble. The desktop backend plugs in the sink that drives the pad; with no
// sink (no pad) the effects are only counted.
class DesktopHapticsService final : public HapticsService {
public:
    // Motor strengths from 0 to 1, and how long to rumble.
    struct Rumble {
        float lowFrequency;
        float highFrequency;
        uint32_t milliseconds;
    };
    using RumbleSink = std::function<void(const Rumble&)>;

    explicit DesktopHapticsService(RumbleSink sink = {}) : sink(std::move(sink)) {}

    void SetRumbleSink(RumbleSink newSink) { sink = std::move(newSink); }
    static Rumble RumbleFor(Effect effect);
    // Effects sent while no sink was plugged in.
    int UnsentCount() const { return unsentCount; }

protected:
    void Send(Effect effect) override;

private:
    RumbleSink sink;
    int unsentCount = 0;
};

}  // namespace zv
