#pragma once

#include "platform/engine/Ref.h"
#include "session/Triggerable.h"

namespace zv {

// Moves an object under another parent (the scene root when that is empty), keeping its place in the world.
class TriggerParent : public Triggerable {
    ZV_COMPONENT(TriggerParent)
public:
    Ref<SceneObject> childGO;
    Ref<SceneObject> triggerParentGO;
    Ref<SceneObject> resetParentGO;

    void Trigger() override;
    void ResetTrigger() override;

    static void DescribeFields(FieldTable<TriggerParent>& t);
};

}  // namespace zv
