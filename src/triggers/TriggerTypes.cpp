/*
 * Enters the level-scripting components in the shared component registry, through one function
 * that runs straight down a list. The types named here are registered directly; the vehicle and
 * prop families have their own functions, which are called at the end. A new trigger of this group
 * needs its header included above and one line in the list, while one that belongs to a family
 * goes into that family's function.
 */
#include "triggers/TriggerTypes.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/data/Fields.h"
#include "session/TriggerWaypoint.h"
#include "triggers/InteractOnFailure.h"
#include "triggers/InteractOnVictory.h"
#include "triggers/LayEgg.h"
#include "triggers/PropTypes.h"
#include "triggers/TestTrigger.h"
#include "triggers/TriggerAlienKingInitialCapture.h"
#include "triggers/TriggerAlienPod.h"
#include "triggers/TriggerCharacter.h"
#include "triggers/TriggerStopUFOWobble.h"
#include "triggers/VehicleTypes.h"

#include "triggers/ModifyLighting.h"
#include "triggers/SetAnimNoCharacter.h"
#include "triggers/TriggerActivateObject.h"
#include "triggers/TriggerAddForce.h"
#include "triggers/TriggerAnimalAnim.h"
#include "triggers/TriggerArrowFlight.h"
#include "triggers/TriggerCameraShake.h"
#include "triggers/TriggerCarriageSmash.h"
#include "triggers/TriggerChangeDirectionalLight.h"
#include "triggers/TriggerDestinationText.h"
#include "triggers/TriggerDestruction.h"
#include "triggers/TriggerDinoAnim.h"
#include "triggers/TriggerExplodeBodies.h"
#include "triggers/TriggerFlashReveal.h"
#include "triggers/TriggerGuns.h"
#include "triggers/TriggerInterruptMovement.h"
#include "triggers/TriggerParent.h"
#include "triggers/TriggerParticle.h"
#include "triggers/TriggerPeriodicExplosions.h"
#include "triggers/TriggerPortalRoom.h"
#include "triggers/TriggerRotate.h"
#include "triggers/TriggerSFX.h"
#include "triggers/TriggerSetPosition.h"
#include "triggers/TriggerSpinObject.h"
#include "triggers/TriggerText.h"
#include "triggers/TriggerVibration.h"
#include "triggers/TriggerWhiteScreen.h"

namespace zv {

void RegisterTriggerTypes() {
    // The registry is a single shared instance, so the entries made here and those
    // RegisterVehicleTypes makes through its own Instance call end up in the same place.
    ComponentRegistry& registry = ComponentRegistry::Instance();
    registry.Register<TriggerWaypoint>();
    registry.Register<TriggerCharacter>();
    registry.Register<InteractOnVictory>();
    registry.Register<InteractOnFailure>();
    registry.Register<TestTrigger>();
    registry.Register<LayEgg>();
    // From here on come the single-purpose triggers. TriggerTruckStop and TruckDoor are not among
    // them although their headers sit in the same folder: RegisterVehicleTypes enters them, and a
    // line here would register them a second time.
    registry.Register<TriggerActivateObject>();
    registry.Register<TriggerParent>();
    registry.Register<TriggerSetPosition>();
    registry.Register<TriggerParticle>();
    registry.Register<TriggerSFX>();
    registry.Register<TriggerVibration>();
    registry.Register<TriggerCameraShake>();
    registry.Register<TriggerWhiteScreen>();
    registry.Register<TriggerDestinationText>();
    registry.Register<TriggerText>();
    registry.Register<TriggerAnimalAnim>();
    registry.Register<TriggerDinoAnim>();
    registry.Register<TriggerInterruptMovement>();
    registry.Register<TriggerAddForce>();
    registry.Register<TriggerCarriageSmash>();
    registry.Register<TriggerExplodeBodies>();
    registry.Register<TriggerRotate>();
    registry.Register<TriggerSpinObject>();
    registry.Register<ModifyLighting>();
    registry.Register<TriggerChangeDirectionalLight>();
    registry.Register<TriggerDestruction>();
    registry.Register<TriggerPeriodicExplosions>();
    registry.Register<TriggerGuns>();
    registry.Register<TriggerArrowFlight>();
    registry.Register<TriggerFlashReveal>();
    registry.Register<TriggerPortalRoom>();
    registry.Register<SetAnimNoCharacter>();
    registry.Register<TriggerStopUFOWobble>();
    registry.Register<TriggerAlienPod>();
    registry.Register<TriggerAlienKingInitialCapture>();
    // These calls keep the families part of the same start-up step, so a caller of
    // RegisterTriggerTypes need not call RegisterVehicleTypes or RegisterPropTypes as well.
    RegisterVehicleTypes();
    RegisterPropTypes();
}

}  // namespace zv
