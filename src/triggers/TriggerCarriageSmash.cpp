/*
 * The first Trigger hands the body over to physics, throws it with an impulse and a spin, and
 * schedules the owner's destruction; later calls do nothing.
 */
#include "triggers/TriggerCarriageSmash.h"

#include "platform/data/Fields.h"
#include "platform/physics/Rigidbody.h"

namespace zv {

void TriggerCarriageSmash::DescribeFields(FieldTable<TriggerCarriageSmash>& t) {
    t.Inherit<Triggerable>();
    t.Add("rb", &TriggerCarriageSmash::rb)
        .Add("forceVector", &TriggerCarriageSmash::forceVector)
        .Add("torqueVector", &TriggerCarriageSmash::torqueVector)
        .Add("destroyTime", &TriggerCarriageSmash::destroyTime);
}

void TriggerCarriageSmash::Trigger() {
    if (smashed) return;
    smashed = true;
    if (Rigidbody* body = rb.Get()) {
        // Comes before the impulses, because a kinematic body does not respond to forces.
        body->SetIsKinematic(false);
        body->SetUseGravity(true);
        body->AddForce(forceVector, ForceMode::Impulse);
        body->AddTorque(torqueVector, ForceMode::Impulse);
    }
    // Outside the body test, so the owner goes even when no body is set.
    Destroy(Owner(), destroyTime);
}

}  // namespace zv
