/*
 * Describes the gate's one field, after those of its base trigger.
 */
#include "session/TriggerWaypoint.h"

#include "platform/data/Fields.h"

namespace zv {

void TriggerWaypoint::DescribeFields(FieldTable<TriggerWaypoint>& t) {
    t.Inherit<Triggerable>();
    t.Add("triggered", &TriggerWaypoint::triggered);
}

}  // namespace zv
