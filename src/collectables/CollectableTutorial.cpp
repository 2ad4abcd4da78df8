/*
 * Passes a finished scan on to the linked tutorial by setting its flag, after the base class has
 * taken the object off the level's list.
 */
#include "collectables/CollectableTutorial.h"

#include "platform/data/Fields.h"
#include "session/ScanTutorial.h"

namespace zv {

void CollectableTutorial::DescribeFields(FieldTable<CollectableTutorial>& t) {
    t.Inherit<Collectable>().Add("connectedTutorial", &CollectableTutorial::connectedTutorial);
}

void CollectableTutorial::Collected() {
    Collectable::Collected();
    if (ScanTutorial* tutorial = connectedTutorial.Get()) tutorial->tutorialObjectScanned = true;
}

}  // namespace zv
