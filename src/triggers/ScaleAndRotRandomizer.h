#pragma once

#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Component.h"

namespace zv {

// Left in scenes by their designers; it has no behaviour of its own.
class ScaleAndRotRandomizer : public Component {
    ZV_COMPONENT(ScaleAndRotRandomizer)
public:
    static void DescribeFields(FieldTable<ScaleAndRotRandomizer>&) {}
};

}  // namespace zv
