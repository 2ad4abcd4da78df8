/*
 * Makes the component types of this folder known to the shared registry, in a single call. A new
 * collectable component needs its own line here; CollectablePreReq has none, being a plain struct
 * held inside the crystal's data.
 */
#include "collectables/CollectableTypes.h"

#include "collectables/BonusLevelEntrance.h"
#include "collectables/Collectable.h"
#include "collectables/CollectableFilter.h"
#include "collectables/CollectablePowerCrystal.h"
#include "collectables/CollectableTutorial.h"
#include "collectables/CrossHairHint.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/Fields.h"

namespace zv {

void RegisterCollectableTypes() {
    ComponentRegistry& registry = ComponentRegistry::Instance();
    registry.Register<Collectable>();
    registry.Register<CollectablePowerCrystal>();
    registry.Register<BonusLevelEntrance>();
    registry.Register<CollectableTutorial>();
    registry.Register<CollectableFilter>();
    registry.Register<CrossHairHint>();
}

}  // namespace zv
