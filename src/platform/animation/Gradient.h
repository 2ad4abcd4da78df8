#pragma once

#include "platform/engine/Math.h"

#include <vector>

namespace zv {

// A colour over a normalised time 0..1, with colour and alpha keyed independently.
class Gradient {
public:
    enum class Mode {
        Blend,  // linear between neighbouring keys
        Fixed,  // steps: the value of the first key at or after the time
    };

    // Only the key's r, g and b are read; alpha comes from the alpha keys.
    struct ColorKey {
        float time = 0;
        Color color;
    };
    struct AlphaKey {
        float time = 0;
        float alpha = 1;
    };

    // Each list kept sorted by time. A loader may fill them directly; call SortKeys afterwards if the order
    // is not known.
    std::vector<ColorKey> colorKeys;
    std::vector<AlphaKey> alphaKeys;
    Mode mode = Mode::Blend;

    Gradient() = default;
    Gradient(std::vector<ColorKey> colorKeys, std::vector<AlphaKey> alphaKeys, Mode mode = Mode::Blend);

    // White where there are no colour keys, opaque where there are no alpha keys.
    Color Evaluate(float time) const;

    void SortKeys();
};

}  // namespace zv
