#pragma once

#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Component.h"

namespace zv {

// The Zozez Evur of a section. Its close-up rant comes with the boss work; here it ends at once.
class AlienKing : public Component {
    ZV_COMPONENT(AlienKing)
public:
    Sequence Rant();

    static void DescribeFields(FieldTable<AlienKing>&) {}
};

}  // namespace zv
