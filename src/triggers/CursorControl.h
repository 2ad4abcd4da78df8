#pragma once

#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Component.h"

namespace zv {

// Left in scenes by their designers; the pointer is the input system's, so it does nothing.
class CursorControl : public Component {
    ZV_COMPONENT(CursorControl)
public:
    static void DescribeFields(FieldTable<CursorControl>&) {}
};

}  // namespace zv
