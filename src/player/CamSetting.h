#pragma once

#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Component.h"

namespace zv {

// Fits its camera's vertical field of view to the screen's shape when first run.
class CamSetting : public Component {
    ZV_COMPONENT(CamSetting)
public:
    static constexpr float kFovPerAspect = 45;
    static constexpr float kMinFov = 50;
    static constexpr float kMaxFov = 160;

    void Start() override;

    static float FieldOfViewFor(int screenWidth, int screenHeight);

    static void DescribeFields(FieldTable<CamSetting>&) {}
};

}  // namespace zv
