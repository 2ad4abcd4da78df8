#pragma once

#include "platform/engine/Ref.h"
#include "session/Triggerable.h"

#include <vector>

namespace zv {

// Switches scene objects on, and off again on reset.
class TriggerActivateObject : public Triggerable {
    ZV_COMPONENT(TriggerActivateObject)
public:
    std::vector<Ref<SceneObject>> objectsToActivate;

    void Trigger() override;
    void ResetTrigger() override;

    static void DescribeFields(FieldTable<TriggerActivateObject>& t);

private:
    void SetAll(bool active);
};

}  // namespace zv
