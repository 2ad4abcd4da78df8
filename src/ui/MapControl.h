#pragma once

#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Component.h"

namespace zv {

// The campaign map of a level. Its tiles and progress come with the map work; the level only needs to find
// it on the map template it instantiates.
class MapControl : public Component {
    ZV_COMPONENT(MapControl)
public:
    static void DescribeFields(FieldTable<MapControl>&) {}
};

}  // namespace zv
