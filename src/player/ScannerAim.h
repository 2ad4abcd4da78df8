#pragma once

namespace zv {

// What the touch input needs of the level's scanner; the scanner implements it.
class ScannerAim {
public:
    virtual ~ScannerAim() = default;
    // Depth in front of the camera at which the finger's world point is placed.
    virtual float UseDistFromCam() const = 0;
};

}  // namespace zv
