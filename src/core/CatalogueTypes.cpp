/*
 * Adds three components to the shared registry; RegisterCoreTypes() calls this, so that one call
 * covers them as well.
 */
#include "core/CatalogueTypes.h"

#include "core/BackButtonKey.h"
#include "core/LevelManager.h"
#include "core/Splash.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/Fields.h"

namespace zv {

void RegisterCatalogueTypes() {
    ComponentRegistry& registry = ComponentRegistry::Instance();
    registry.Register<LevelManager>();
    registry.Register<Splash>();
    registry.Register<BackButtonKey>();
}

}  // namespace zv
