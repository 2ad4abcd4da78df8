#include "triggers/TriggerTypes.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/data/Fields.h"
#include "session/TriggerWaypoint.h"
#include "triggers/InteractOnFailure.h"
#include "triggers/InteractOnVictory.h"
#include "triggers/LayEgg.h"
#include "triggers/TestTrigger.h"
#include "triggers/TriggerAlienKingInitialCapture.h"
#include "triggers/TriggerAlienPod.h"
#include "triggers/TriggerCharacter.h"
#include "triggers/TriggerStopUFOWobble.h"

namespace zv {

void RegisterTriggerTypes() {
    ComponentRegistry& registry = ComponentRegistry::Instance();
    registry.Register<TriggerWaypoint>();
    registry.Register<TriggerCharacter>();
    registry.Register<InteractOnVictory>();
    registry.Register<InteractOnFailure>();
    registry.Register<TestTrigger>();
    registry.Register<LayEgg>();
    registry.Register<TriggerStopUFOWobble>();
    registry.Register<TriggerAlienPod>();
    registry.Register<TriggerAlienKingInitialCapture>();
}

}  // namespace zv
