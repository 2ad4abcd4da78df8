#include "tools/ToolTypes.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/data/Fields.h"
#include "tools/ChangeTool.h"
#include "tools/Gun.h"
#include "tools/Scanner.h"

namespace zv {

void RegisterToolTypes() {
    ComponentRegistry& registry = ComponentRegistry::Instance();
    registry.Register<ChangeTool>();
    registry.Register<Gun>();
    registry.Register<Scanner>();
}

}  // namespace zv
