/*
 * Enters the concrete chain steps in the shared component registry, one call per type. The calls
 * are explicit, so registration happens when RegisterScriptedActionTypes is run and does not
 * depend on the order in which static objects of different source files are initialised.
 */
#include "scripted_actions/ScriptedActionTypes.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/data/Fields.h"
#include "scripted_actions/ActivateKnockback.h"
#include "scripted_actions/SAAlienKingContainment.h"
#include "scripted_actions/SAAnimTrigger.h"
#include "scripted_actions/SACatapult.h"
#include "scripted_actions/SAChangeAnimation.h"
#include "scripted_actions/SAChangeEscapeRoute.h"
#include "scripted_actions/SAChangeExpression.h"
#include "scripted_actions/SAChooseNextSA.h"
#include "scripted_actions/SACraneEscape.h"
#include "scripted_actions/SADaringRopeEscape.h"
#include "scripted_actions/SADestroyPortalAndShootDownUFO.h"
#include "scripted_actions/SADialogueNPC.h"
#include "scripted_actions/SAEscapeBlock.h"
#include "scripted_actions/SAEscapeDino.h"
#include "scripted_actions/SAEscapeSmoke.h"
#include "scripted_actions/SAEscapeTeleport.h"
#include "scripted_actions/SAFollowObject.h"
#include "scripted_actions/SAHorsebackEscape.h"
#include "scripted_actions/SAInteract.h"
#include "scripted_actions/SAKingHitByRock.h"
#include "scripted_actions/SAModifyQuickDeath.h"
#include "scripted_actions/SAMoveWaypoints.h"
#include "scripted_actions/SAParent.h"
#include "scripted_actions/SAPirateSwing.h"
#include "scripted_actions/SARemoveCharacter.h"
#include "scripted_actions/SASetAnimSpeed.h"
#include "scripted_actions/SASetRotation.h"
#include "scripted_actions/SASetYPosition.h"
#include "scripted_actions/SAShootPlayer.h"
#include "scripted_actions/SASwing.h"
#include "scripted_actions/SASwingIn.h"
#include "scripted_actions/SATeleportIn.h"
#include "scripted_actions/SAWaitForLevelStart.h"
#include "scripted_actions/SAWaitForTimeOrDeath.h"
#include "scripted_actions/SAWaitForTrigger.h"
#include "scripted_actions/SarcoLaunch.h"

namespace zv {

// Including a header registers nothing by itself: a new action needs both its include above and a
// Register call here. ScriptedAction, the common base, is not entered in this list.
void RegisterScriptedActionTypes() {
    ComponentRegistry& registry = ComponentRegistry::Instance();
    registry.Register<SAChooseNextSA>();
    // This step and the next two hold a chain back: for a section of the level, for time or
    // deaths, and for a trigger.
    registry.Register<SAWaitForLevelStart>();
    registry.Register<SAWaitForTimeOrDeath>();
    registry.Register<SAWaitForTrigger>();
    registry.Register<SAEscapeBlock>();
    registry.Register<SAMoveWaypoints>();
    registry.Register<SAEscapeTeleport>();
    registry.Register<SAEscapeSmoke>();
    registry.Register<SAEscapeDino>();
    registry.Register<SACraneEscape>();
    registry.Register<SADaringRopeEscape>();
    // SASwing rocks the character itself, whereas the next two turn a rope pivot that carries it.
    registry.Register<SASwing>();
    registry.Register<SASwingIn>();
    registry.Register<SAPirateSwing>();
    registry.Register<SAHorsebackEscape>();
    registry.Register<SATeleportIn>();
    registry.Register<SAFollowObject>();
    registry.Register<SAChangeEscapeRoute>();
    registry.Register<SAChangeAnimation>();
    registry.Register<SAAnimTrigger>();
    registry.Register<SAChangeExpression>();
    // From here to SAParent the steps change one property of the character each: animation speed,
    // rotation, height or parent.
    registry.Register<SASetAnimSpeed>();
    registry.Register<SASetRotation>();
    registry.Register<SASetYPosition>();
    registry.Register<SAParent>();
    registry.Register<SAInteract>();
    registry.Register<SAModifyQuickDeath>();
    registry.Register<SARemoveCharacter>();
    registry.Register<ActivateKnockback>();
    registry.Register<SAShootPlayer>();
    registry.Register<SADialogueNPC>();
    registry.Register<SAAlienKingContainment>();
    registry.Register<SADestroyPortalAndShootDownUFO>();
    registry.Register<SAKingHitByRock>();
    // Unlike the base, it answers -1 from StatusForChain, and its sequence runs without looking at
    // the character's status.
    registry.Register<SarcoLaunch>();
    registry.Register<SACatapult>();
}

}  // namespace zv
