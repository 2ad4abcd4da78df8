#pragma once

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "session/Triggerable.h"

namespace zv {

// Puts an object at a set place and rotation, in its parent's frame (`local`) or the world's; a reset does
// the same.
class TriggerSetPosition : public Triggerable {
    ZV_COMPONENT(TriggerSetPosition)
public:
    Ref<SceneObject> setObject;
    bool local = false;
    Vec3 setObjectPosition{0, 0, 0};
    Vec3 setObjectRotation{0, 0, 0};  // degrees

    void Trigger() override;
    void ResetTrigger() override { Trigger(); }

    static void DescribeFields(FieldTable<TriggerSetPosition>& t);
};

}  // namespace zv
