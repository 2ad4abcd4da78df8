#pragma once

#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Component.h"

namespace zv {

// A designer's tool left in scenes; it has no behaviour of its own.
class DEVChangeAnim : public Component {
    ZV_COMPONENT(DEVChangeAnim)
public:
    static void DescribeFields(FieldTable<DEVChangeAnim>&) {}
};

}  // namespace zv
