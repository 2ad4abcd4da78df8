/*
 * Derives a ring's fill and direction from the game clock alone, so rings with equal periods stay
 * in step.
 */
#include "ui/ScanningForGemsImage.h"

#include "platform/data/Fields.h"
#include "platform/engine/Time.h"
#include "platform/ui/Image.h"

#include <cmath>

namespace zv {

void ScanningForGemsImage::DescribeFields(FieldTable<ScanningForGemsImage>& t) {
    t.Add("scanningImage", &ScanningForGemsImage::scanningImage)
        .Add("totalAnimTime", &ScanningForGemsImage::totalAnimTime);
}

void ScanningForGemsImage::Update() {
    if (!scanningImage || totalAnimTime <= 0) return;
    lerp = static_cast<float>(std::fmod(Time::GameTime(), static_cast<double>(totalAnimTime))) / totalAnimTime;
    scanningImage->fillClockwise = lerp < 0.5f;
    // With a period of 2, second 1.5 gives lerp 0.75: half full, emptying anticlockwise.
    scanningImage->SetFillAmount(lerp < 0.5f ? 2 * lerp : 2 * (1 - lerp));
}

}  // namespace zv
