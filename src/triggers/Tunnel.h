#pragma once

#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <vector>

namespace zv {

// A list of points through a tunnel, kept for the level; it does nothing itself.
class Tunnel : public Component {
    ZV_COMPONENT(Tunnel)
public:
    std::vector<Ref<SceneObject>> tunnelWaypoints;

    static void DescribeFields(FieldTable<Tunnel>& t) { t.Add("tunnelWaypoints", &Tunnel::tunnelWaypoints); }
};

}  // namespace zv
