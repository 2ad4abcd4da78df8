#pragma once

#include <cstdint>

namespace zv {

// Frame time of the running engine. Game time advances by real frame time x time scale.
class Time {
public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static double GameTime();
    static double UnscaledTime();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static uint64_t FrameCount();
    // The fixed step used by physics and by headless runs.
    static float FixedDeltaTime();
};

}  // namespace zv
