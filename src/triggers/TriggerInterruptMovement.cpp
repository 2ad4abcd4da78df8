/*
 * Passes one flag to the listed walks, true on trigger and false on reset. Empty entries are
 * skipped, and no state is kept here, so a repeated call sends the same flag again.
 */
#include "triggers/TriggerInterruptMovement.h"

#include "platform/data/Fields.h"
#include "scripted_actions/SAMoveWaypoints.h"

namespace zv {

void TriggerInterruptMovement::DescribeFields(FieldTable<TriggerInterruptMovement>& t) {
    t.Inherit<Triggerable>();
    t.Add("movementToInterrupt", &TriggerInterruptMovement::movementToInterrupt);
}

void TriggerInterruptMovement::SetAll(bool interrupt) {
    for (const Ref<SAMoveWaypoints>& walk : movementToInterrupt)
        if (walk) walk->Interrupt(interrupt);
}

void TriggerInterruptMovement::Trigger() { SetAll(true); }

void TriggerInterruptMovement::ResetTrigger() { SetAll(false); }

}  // namespace zv
