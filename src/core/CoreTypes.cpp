#include "core/CoreTypes.h"

#include "core/CatalogueTypes.h"
#include "core/GameControl.h"
#include "core/LevelControl.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/Fields.h"

namespace zv {

void RegisterCoreTypes() {
    ComponentRegistry& registry = ComponentRegistry::Instance();
    registry.Register<GameControl>();
    registry.Register<LevelControl>();
    // The level catalogue, the splash and the back key.
    RegisterCatalogueTypes();
}

}  // namespace zv
