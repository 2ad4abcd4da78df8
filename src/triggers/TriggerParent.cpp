/*
 * Reparents one object on trigger and again on reset. A reset uses the configured reset parent,
 * not the one the object had before the trigger.
 */
#include "triggers/TriggerParent.h"

#include "platform/data/Fields.h"

namespace zv {

void TriggerParent::DescribeFields(FieldTable<TriggerParent>& t) {
    t.Inherit<Triggerable>();
    t.Add("childGO", &TriggerParent::childGO)
        .Add("triggerParentGO", &TriggerParent::triggerParentGO)
        .Add("resetParentGO", &TriggerParent::resetParentGO);
}

void TriggerParent::Trigger() {
    if (childGO) childGO->SetParent(triggerParentGO.Get());
}

void TriggerParent::ResetTrigger() {
    if (childGO) childGO->SetParent(resetParentGO.Get());
}

}  // namespace zv
