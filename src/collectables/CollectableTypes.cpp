/*
 * Adds the base collectable and its crystal subclass to the one shared component registry, each as
 * a type of its own.
 */
#include "collectables/CollectableTypes.h"

#include "collectables/Collectable.h"
#include "collectables/CollectablePowerCrystal.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/Fields.h"

namespace zv {

void RegisterCollectableTypes() {
    ComponentRegistry& registry = ComponentRegistry::Instance();
    registry.Register<Collectable>();
    registry.Register<CollectablePowerCrystal>();
}

}  // namespace zv
