#include "collectables/CollectableTypes.h"

#include "collectables/BonusLevelEntrance.h"
#include "collectables/Collectable.h"
#include "collectables/CollectablePowerCrystal.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/Fields.h"

namespace zv {

void RegisterCollectableTypes() {
    ComponentRegistry& registry = ComponentRegistry::Instance();
    registry.Register<Collectable>();
    registry.Register<CollectablePowerCrystal>();
    registry.Register<BonusLevelEntrance>();
}

}  // namespace zv
