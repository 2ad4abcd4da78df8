#pragma once

#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace zv {

// Keeps looking at its target (a plank end following a moving ship).
class PlankLookAt : public Component {
    ZV_COMPONENT(PlankLookAt)
public:
    Ref<SceneObject> plankTarget;

    void Update() override;

    static void DescribeFields(FieldTable<PlankLookAt>& t);
};

}  // namespace zv
