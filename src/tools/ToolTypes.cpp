/*
 * Enters the tool component types, guns and scanners among them, in the one shared component
 * registry. RegisterToolTypes is the single entry point and keeps no state of its own; what it
 * adds lives in the registry.
 */
#include "tools/ToolTypes.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/data/Fields.h"
#include "tools/Boomerang.h"
#include "tools/ChangeTool.h"
#include "tools/EgyptScanner.h"
#include "tools/Gun.h"
#include "tools/GunBoomer.h"
#include "tools/GunDragon.h"
#include "tools/GunEgypt.h"
#include "tools/GunLazer.h"
#include "tools/GunModern.h"
#include "tools/GunPirate.h"
#include "tools/GunPrompt.h"
#include "tools/GunRift.h"
#include "tools/GunWildWest.h"
#include "tools/LazerScript.h"
#include "tools/MiddleAgeScanner.h"
#include "tools/MultiScanner.h"
#include "tools/PirateScanner.h"
#include "tools/Scanner.h"
#include "tools/SmartPhoneScanner.h"
#include "tools/StoneAgeScanner.h"
#include "tools/WildWestScanner.h"

namespace zv {

void RegisterToolTypes() {
    // Held by reference, so the registrations below go into the shared instance and outlast this
    // call.
    ComponentRegistry& registry = ComponentRegistry::Instance();
    // Register takes the type as a template argument, so a new tool needs both its header included
    // above and a line of its own here.
    registry.Register<ChangeTool>();
    registry.Register<GunPrompt>();
    registry.Register<LazerScript>();
    registry.Register<Boomerang>();
    registry.Register<Gun>();
    registry.Register<GunLazer>();
    registry.Register<GunPirate>();
    registry.Register<GunDragon>();
    registry.Register<GunEgypt>();
    registry.Register<GunRift>();
    registry.Register<GunWildWest>();
    registry.Register<GunModern>();
    registry.Register<GunBoomer>();
    // The base scanner is registered as a component in its own right, beside the scanners that
    // derive from it.
    registry.Register<Scanner>();
    registry.Register<EgyptScanner>();
    registry.Register<MiddleAgeScanner>();
    registry.Register<MultiScanner>();
    registry.Register<PirateScanner>();
    registry.Register<SmartPhoneScanner>();
    registry.Register<StoneAgeScanner>();
    registry.Register<WildWestScanner>();
}

}  // namespace zv
