#pragma once

#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Component.h"
#include "player/ScannerAim.h"

namespace zv {

// The level's scanner. Its screen, probes and jamming come with the scanner work; the touch input already
// asks it how far in front of the camera to hold the finger's point.
class Scanner : public Component, public ScannerAim {
    ZV_COMPONENT(Scanner)
public:
    float distFromCam = 1;

    float UseDistFromCam() const override { return distFromCam; }

    static void DescribeFields(FieldTable<Scanner>& t);
};

}  // namespace zv
