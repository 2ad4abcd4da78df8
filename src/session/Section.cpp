/*
 * Ties a section's designer-set members to their names in level data; the character, shootable and
 * collectable lists are absent because they are filled at run time, as those objects start.
 */
#include "session/Section.h"

#include "platform/data/Fields.h"
#include "session/SectionBoss.h"

namespace zv {

void Section::DescribeFields(FieldTable<Section>& t) {
    t.Add("stopAfterSection", &Section::stopAfterSection)
        .Add("waypoints", &Section::waypoints)
        .Add("noRotationLimit", &Section::noRotationLimit)
        .Add("leftYRotationRange", &Section::leftYRotationRange)
        .Add("rightYRotationRange", &Section::rightYRotationRange)
        .Add("alienKingScript", &Section::alienKingScript)
        .Add("rescueRoute", &Section::rescueRoute)
        .Add("triggersOnStart", &Section::triggersOnStart)
        .Add("deactivateOnStart", &Section::deactivateOnStart);
}

}  // namespace zv
