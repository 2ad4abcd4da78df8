/*
 * Ties the members of a route stop to the names under which level data gives them.
 */
#include "session/Waypoint.h"

#include "platform/data/Fields.h"

namespace zv {

void Waypoint::DescribeFields(FieldTable<Waypoint>& t) {
    t.Add("node", &Waypoint::node)
        .Add("triggers", &Waypoint::triggers)
        .Add("moveDelay", &Waypoint::moveDelay)
        .Add("moveSpeed", &Waypoint::moveSpeed)
        .Add("waitForTrigger", &Waypoint::waitForTrigger);
}

}  // namespace zv
