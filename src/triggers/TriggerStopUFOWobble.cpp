/*
 * Switches the referenced UFORotate component off on trigger and on again at reset; repeated calls
 * leave the same state, and without a reference neither does anything.
 */
#include "triggers/TriggerStopUFOWobble.h"

#include "characters/UFORotate.h"
#include "platform/data/Fields.h"

namespace zv {

void TriggerStopUFOWobble::DescribeFields(FieldTable<TriggerStopUFOWobble>& t) {
    t.Add("ufoRotate", &TriggerStopUFOWobble::ufoRotate);
}

void TriggerStopUFOWobble::Trigger() {
    if (UFORotate* tilt = ufoRotate.Get()) tilt->SetEnabled(false);
}

void TriggerStopUFOWobble::ResetTrigger() {
    if (UFORotate* tilt = ufoRotate.Get()) tilt->SetEnabled(true);
}

}  // namespace zv
