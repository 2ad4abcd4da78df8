/*
 * Enters the prop and effect component types in the one shared ComponentRegistry, with one
 * Register call per type. A new type for this group needs both its include and a line in the
 * function.
 */
#include "triggers/PropTypes.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/data/Fields.h"
#include "triggers/AlarmLight.h"
#include "triggers/AnimationEventIgnorer.h"
#include "triggers/CursorControl.h"
#include "triggers/DEVChangeAnim.h"
#include "triggers/GodRay.h"
#include "triggers/LadderFall.h"
#include "triggers/LassoRope.h"
#include "triggers/LightningCloud.h"
#include "triggers/ObjectBlink.h"
#include "triggers/OverlayObject.h"
#include "triggers/ParticleFix.h"
#include "triggers/PlankLookAt.h"
#include "triggers/ScaleAndRotRandomizer.h"
#include "triggers/SetAnimOffset.h"
#include "triggers/SetExpressionNoCharacter.h"
#include "triggers/ShakeObject.h"
#include "triggers/SkyBugFix.h"
#include "triggers/SmallLightFlash.h"
#include "triggers/SpeakerControl.h"
#include "triggers/Spinner.h"
#include "triggers/SwirlyThing.h"
#include "triggers/TeleportEffect.h"
#include "triggers/Tunnel.h"

namespace zv {

// The types come from different bases: SpeakerControl derives from Triggerable, for example, while
// Spinner's neighbours such as ObjectBlink derive straight from Component. Register takes just the
// type, so both kinds are entered the same way.
void RegisterPropTypes() {
    ComponentRegistry& registry = ComponentRegistry::Instance();
    registry.Register<Spinner>();
    registry.Register<SmallLightFlash>();
    registry.Register<GodRay>();
    registry.Register<PlankLookAt>();
    registry.Register<AlarmLight>();
    registry.Register<ObjectBlink>();
    registry.Register<ShakeObject>();
    registry.Register<SetAnimOffset>();
    registry.Register<SetExpressionNoCharacter>();
    registry.Register<TeleportEffect>();
    registry.Register<LightningCloud>();
    registry.Register<OverlayObject>();
    registry.Register<LadderFall>();
    registry.Register<LassoRope>();
    registry.Register<SpeakerControl>();
    registry.Register<SwirlyThing>();
    registry.Register<Tunnel>();
    // ParticleFix, SkyBugFix and ScaleAndRotRandomizer describe no fields and do nothing at run
    // time, but scenes still carry them, so their lines must stay although nothing seems to use
    // them.
    registry.Register<ParticleFix>();
    registry.Register<SkyBugFix>();
    registry.Register<ScaleAndRotRandomizer>();
    registry.Register<DEVChangeAnim>();
    registry.Register<CursorControl>();
    registry.Register<AnimationEventIgnorer>();
}

}  // namespace zv
