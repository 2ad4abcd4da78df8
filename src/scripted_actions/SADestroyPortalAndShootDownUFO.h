#pragma once

#include "platform/animation/AnimationCurve.h"
#include "scripted_actions/ScriptedAction.h"
#include "session/Triggerable.h"

#include <vector>

namespace zv {

class UFORotate;

// The king's escape through the portal level: it runs to its UFO, the portal blows up, the UFO is shot
// down and crashes, and the player is flown back to the rescue room. No start delay.
class SADestroyPortalAndShootDownUFO : public ScriptedAction {
    ZV_COMPONENT(SADestroyPortalAndShootDownUFO)
public:
    static constexpr float kExplosionEvery = 0.5f;
    static constexpr float kExplosionPitchVariation = 0.05f;
    static constexpr float kPortalHideDelay = 0.25f;
    static constexpr float kCrashWindowAt = 0.9f;

    Ref<SceneObject> portalObject;
    Ref<SceneObject> portalExplosion;
    Ref<SceneObject> portalZapping;
    Ref<SceneObject> ufoImpactExplosion;
    Ref<SceneObject> ufoCrashExplosion;
    Ref<Triggerable> activateUFOExplosions;
    Ref<SceneObject> ufoWaypoint;
    Ref<SceneObject> runoffWaypoint;
    Ref<SceneObject> ufoCrashWaypoint;
    float kingMoveSpeed = 10;
    Ref<Triggerable> spinObjectTrigger;
    Ref<SceneObject> ufoParent;
    Ref<UFORotate> ufoRotate;
    float ufoCrashTime = 2;
    AnimationCurve ufoCrashCurve = AnimationCurve::Linear(0, 0, 1, 1);
    Ref<Triggerable> portalPillarExplodeBodies;
    Ref<Triggerable> kingExplodeBodies;
    Ref<Triggerable> ufoExplodeBodies;
    std::vector<Ref<SceneObject>> playerFlyBack;
    float flyBackSpeed = 10;
    float getUpSpeed = 0.1f;
    float endDelay = 1;
    Ref<SceneObject> rescueRoom;
    Ref<Triggerable> showPortalRoom;

    Sequence RunScriptedAction(Ref<Character> inCharacter) override;

    // The smoothstep of the share of the way covered; a rig already on its point has covered it all.
    static float FlyBackBlend(float distanceLeft, float distanceAtStart);

    static void DescribeFields(FieldTable<SADestroyPortalAndShootDownUFO>& t);

private:
    Sequence DestroyPortal();
    Sequence AlienKingRunOff(Ref<Character> king);
    Sequence DestroyWindowAfterDelay();
};

}  // namespace zv
