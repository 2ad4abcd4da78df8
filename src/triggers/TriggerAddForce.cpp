/*
 * Trigger applies an impulse force and torque to the referenced body, and Start calls it when
 * triggerOnAwake is set.
 */
#include "triggers/TriggerAddForce.h"

#include "platform/data/Fields.h"
#include "platform/physics/Rigidbody.h"

namespace zv {

void TriggerAddForce::DescribeFields(FieldTable<TriggerAddForce>& t) {
    t.Inherit<Triggerable>();
    t.Add("rb", &TriggerAddForce::rb)
        .Add("triggerOnAwake", &TriggerAddForce::triggerOnAwake)
        .Add("triggered", &TriggerAddForce::triggered)
        .Add("forceToAdd", &TriggerAddForce::forceToAdd)
        .Add("torqueToAdd", &TriggerAddForce::torqueToAdd);
}

void TriggerAddForce::Start() {
    if (triggerOnAwake) Trigger();
}

void TriggerAddForce::Trigger() {
    Rigidbody* body = rb.Get();
    // The flag is read but not set here, so pushes add up: two calls with a force of 5 give an
    // impulse of 10.
    if (triggered || !body) return;
    body->AddForce(forceToAdd, ForceMode::Impulse);
    body->AddTorque(torqueToAdd, ForceMode::Impulse);
}

}  // namespace zv
