#pragma once

#include "platform/data/FieldTable.h"
#include "platform/engine/Component.h"
#include "platform/engine/Sequence.h"

namespace zv {

// What a section needs of its boss: the rant played when the section completes. The Zozez Evur implements it.
class SectionBoss : public Component {
public:
    static constexpr const char* kTypeName = "AlienKing";

    virtual Sequence Rant() = 0;

    static void DescribeFields(FieldTable<SectionBoss>&) {}
};

}  // namespace zv
