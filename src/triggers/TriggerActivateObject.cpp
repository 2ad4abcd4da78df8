/*
 * Trigger and ResetTrigger share SetAll, which passes one active state to each listed object and
 * skips empty references; repeating a call just asks for the same state again.
 */
#include "triggers/TriggerActivateObject.h"

#include "platform/data/Fields.h"

namespace zv {

void TriggerActivateObject::DescribeFields(FieldTable<TriggerActivateObject>& t) {
    t.Inherit<Triggerable>();
    t.Add("objectsToActivate", &TriggerActivateObject::objectsToActivate);
}

void TriggerActivateObject::SetAll(bool active) {
    for (const Ref<SceneObject>& o : objectsToActivate)
        if (o) o->SetActive(active);
}

void TriggerActivateObject::Trigger() { SetAll(true); }

void TriggerActivateObject::ResetTrigger() { SetAll(false); }

}  // namespace zv
