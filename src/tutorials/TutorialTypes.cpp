/*
 * Enters the tutorial component types in the shared ComponentRegistry. Each type is named
 * explicitly, so a new tutorial component needs both its include and its own Register line here.
 */
#include "tutorials/TutorialTypes.h"

#include "platform/data/ComponentRegistry.h"
#include "tutorials/SwerveTutorial.h"
#include "tutorials/TriggerGemTutorial0.h"
#include "tutorials/TriggerGemTutorial1.h"
#include "tutorials/TriggerMysteriousPerson.h"
#include "tutorials/TriggerPortalTutorial.h"
#include "tutorials/TutorialHelper.h"
#include "tutorials/TutorialTicker.h"

namespace zv {

void RegisterTutorialTypes() {
    ComponentRegistry& registry = ComponentRegistry::Instance();
    registry.Register<TutorialHelper>();
    registry.Register<SwerveTutorial>();
    registry.Register<TutorialTicker>();
    registry.Register<TriggerGemTutorial0>();
    registry.Register<TriggerGemTutorial1>();
    registry.Register<TriggerPortalTutorial>();
    registry.Register<TriggerMysteriousPerson>();
}

}  // namespace zv
