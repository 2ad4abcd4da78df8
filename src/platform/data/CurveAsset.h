#pragma once

#include "platform/animation/AnimationCurve.h"
#include "platform/data/Asset.h"

namespace zv {

// A named curve that several fields can share ("ease", "bounce").
class CurveAsset : public Asset {
public:
    static constexpr const char* kAssetKind = "curve";
    AnimationCurve curve;
};

}  // namespace zv
