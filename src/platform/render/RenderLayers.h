#pragma once

namespace zv {

// The layers the renderer treats specially. Every other layer is drawn like kShow.
struct RenderLayers {
    static constexpr int kShow = 0;     // everywhere
    static constexpr int kInside = 6;   // only where a window covers it
    static constexpr int kOutside = 7;  // everywhere except under a window
    static constexpr int kHide = 12;    // never
    static constexpr int kAll = -1;     // a culling mask with every layer
    static constexpr bool InMask(int layer, int mask) {
        return layer >= 0 && layer < 32 && ((static_cast<unsigned>(mask) >> layer) & 1u);
    }
};

}  // namespace zv
