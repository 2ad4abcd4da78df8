#pragma once

#include "platform/animation/AnimationCurve.h"
#include "scripted_actions/ScriptedAction.h"

#include <vector>

namespace zv {

class LineRenderer;

// Swings the rope pivot (this action's object) from `xStart` to `xEnd`; the character catches the rope as
// it passes `xRopeCatch` and rides it, then lets go and flies, spinning, along its points.
class SADaringRopeEscape : public ScriptedAction {
    ZV_COMPONENT(SADaringRopeEscape)
public:
    float xStart = 0;
    float xRopeCatch = 0;
    float xEnd = 0;
    std::vector<Ref<SceneObject>> flyingWaypoints;
    float swingTime = 4;
    AnimationCurve swingCurve = AnimationCurve::Linear(0, 0, 1, 1);
    float flySpeed = 8;
    Ref<SceneObject> spinObject;
    Vec3 rotatePoint{0, 1.8f, 0};
    float rotateSpeed = 1440;
    Ref<LineRenderer> ropeRenderer;
    Ref<SceneObject> handGO;

    Sequence RunScriptedAction(Ref<Character> inCharacter) override;
    // The rope is caught once the swing's x angle has reached `xRopeCatch`, going from `xStart` to `xEnd`.
    bool RopeReached(float xAngle) const;

    static void DescribeFields(FieldTable<SADaringRopeEscape>& t);
};

}  // namespace zv
