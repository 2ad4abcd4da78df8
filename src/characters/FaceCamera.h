#pragma once

#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Component.h"

namespace zv {

// Keeps a flat prop turned to the active camera, about the vertical only.
class FaceCamera : public Component {
    ZV_COMPONENT(FaceCamera)
public:
    void Update() override;

    static void DescribeFields(FieldTable<FaceCamera>&) {}
};

}  // namespace zv
