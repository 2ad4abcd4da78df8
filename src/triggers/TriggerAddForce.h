#pragma once

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "session/Triggerable.h"

namespace zv {

class Rigidbody;

// Gives a body a push and a spin as impulses, on trigger and on reset alike, or by itself when it first
// runs. While `triggered` is set it does nothing.
class TriggerAddForce : public Triggerable {
    ZV_COMPONENT(TriggerAddForce)
public:
    Ref<Rigidbody> rb;
    bool triggerOnAwake = false;
    bool triggered = false;
    Vec3 forceToAdd{0, 0, 0};
    Vec3 torqueToAdd{0, 0, 0};

    void Start() override;
    void Trigger() override;
    void ResetTrigger() override { Trigger(); }

    static void DescribeFields(FieldTable<TriggerAddForce>& t);
};

}  // namespace zv
