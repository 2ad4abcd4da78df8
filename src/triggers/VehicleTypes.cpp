/*
 * Enters the moving vehicles, doors, ram and planks in the shared component registry.
 * RegisterTriggerTypes calls this as one of its last steps, so a type listed here should not be
 * listed there too. A new component of this family needs its header above and a line in the list.
 */
#include "triggers/VehicleTypes.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/data/Fields.h"
#include "triggers/FallOffVehicle.h"
#include "triggers/LocomotiveController.h"
#include "triggers/MovingCar.h"
#include "triggers/RoadZ.h"
#include "triggers/TriggerDoor.h"
#include "triggers/TriggerDoorElevator.h"
#include "triggers/TriggerDoorGameshow.h"
#include "triggers/TriggerDoorSphincter.h"
#include "triggers/TriggerPirateRescue.h"
#include "triggers/TriggerPlankDisembark.h"
#include "triggers/TriggerPlayerPlank.h"
#include "triggers/TriggerRam.h"
#include "triggers/TriggerTruckStop.h"
#include "triggers/TruckDoor.h"

namespace zv {

void RegisterVehicleTypes() {
    ComponentRegistry& registry = ComponentRegistry::Instance();
    // Each type is passed as a template argument, so its header has to be included above for the
    // line to compile.
    registry.Register<MovingCar>();
    registry.Register<TriggerTruckStop>();
    registry.Register<RoadZ>();
    registry.Register<LocomotiveController>();
    registry.Register<FallOffVehicle>();
    registry.Register<TriggerDoor>();
    registry.Register<TruckDoor>();
    registry.Register<TriggerDoorElevator>();
    registry.Register<TriggerDoorGameshow>();
    registry.Register<TriggerDoorSphincter>();
    registry.Register<TriggerRam>();
    registry.Register<TriggerPlankDisembark>();
    registry.Register<TriggerPlayerPlank>();
    registry.Register<TriggerPirateRescue>();
}

}  // namespace zv
