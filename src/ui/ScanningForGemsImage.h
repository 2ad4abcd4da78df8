#pragma once

#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace zv {

class Image;

// The sweeping ring on the reveal-gem control while a gem scan runs: it fills clockwise, then empties
// back anticlockwise, once every `totalAnimTime` seconds.
class ScanningForGemsImage : public Component {
    ZV_COMPONENT(ScanningForGemsImage)
public:
    Ref<Image> scanningImage;
    float totalAnimTime = 2;
    // Where in the cycle it stands, 0..1.
    float lerp = 0;

    void Update() override;

    static void DescribeFields(FieldTable<ScanningForGemsImage>& t);
};

}  // namespace zv
