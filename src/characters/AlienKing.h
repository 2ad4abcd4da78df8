#pragma once

#include "platform/data/ComponentRegistry.h"
#include "session/SectionBoss.h"

namespace zv {

// The Zozez Evur of a section. Its close-up rant comes with the boss work; here it ends at once.
class AlienKing : public SectionBoss {
    ZV_COMPONENT(AlienKing)
public:
    // Designer-set: the escape actions give the king an angry rather than a laughing exit.
    bool badMood = false;

    Sequence Rant() override;

    static void DescribeFields(FieldTable<AlienKing>& t);
};

}  // namespace zv
