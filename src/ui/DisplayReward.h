#pragma once

#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Component.h"

namespace zv {

// The victory screen's reward display. Its showcase and offers come with the reward work; the level uses
// its scene object as the parent of the campaign map.
class DisplayReward : public Component {
    ZV_COMPONENT(DisplayReward)
public:
    static void DescribeFields(FieldTable<DisplayReward>&) {}
};

}  // namespace zv
