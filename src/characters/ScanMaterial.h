#pragma once

#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Component.h"

namespace zv {

// Left over on old models; it only reports itself so it can be taken off.
class ScanMaterial : public Component {
    ZV_COMPONENT(ScanMaterial)
public:
    void Awake() override;

    static void DescribeFields(FieldTable<ScanMaterial>&) {}
};

}  // namespace zv
