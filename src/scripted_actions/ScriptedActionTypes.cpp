#include "scripted_actions/ScriptedActionTypes.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/data/Fields.h"
#include "scripted_actions/SAChooseNextSA.h"
#include "scripted_actions/SAEscapeBlock.h"
#include "scripted_actions/SAWaitForLevelStart.h"
#include "scripted_actions/SAWaitForTimeOrDeath.h"
#include "scripted_actions/SAWaitForTrigger.h"

namespace zv {

void RegisterScriptedActionTypes() {
    ComponentRegistry& registry = ComponentRegistry::Instance();
    registry.Register<SAChooseNextSA>();
    registry.Register<SAWaitForLevelStart>();
    registry.Register<SAWaitForTimeOrDeath>();
    registry.Register<SAWaitForTrigger>();
    registry.Register<SAEscapeBlock>();
}

}  // namespace zv
