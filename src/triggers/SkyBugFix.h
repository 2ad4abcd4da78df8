#pragma once

#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Component.h"

namespace zv {

// Kept so scenes that carry it still load, and deliberately inert. It nudged the level camera 0.1 units along
// world -z at a level's start to get round a sky drawing fault; our sky has no such fault, and the nudge would
// move every ray the taps cast and the framing of every section's first shot.
class SkyBugFix : public Component {
    ZV_COMPONENT(SkyBugFix)
public:
    static void DescribeFields(FieldTable<SkyBugFix>&) {}
};

}  // namespace zv
