#pragma once

#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <vector>

namespace zv {

// A laid egg rolling along its points, turning to each point's rotation as it nears it, then gone.
class EggMove : public Component {
    ZV_COMPONENT(EggMove)
public:
    float startDelay = 0.25f;
    std::vector<Ref<SceneObject>> waypoints;
    float moveSpeed = 10;
    int startWaypoint = 0;

    void Start() override;

    Sequence MoveRoute();

    static void DescribeFields(FieldTable<EggMove>& t);
};

}  // namespace zv
