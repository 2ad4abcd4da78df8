#pragma once

#include "platform/animation/AnimationCurve.h"
#include "scripted_actions/ScriptedAction.h"

namespace zv {

class LineRenderer;

// The character, hanging under this rope pivot, swings in, lets go and drops onto its landing spot.
class SASwingIn : public ScriptedAction {
    ZV_COMPONENT(SASwingIn)
public:
    static constexpr float kLandTurnSpeed = 360;

    float swingTime = 4;
    Vec3 parentBEuler{0, 0, 0};
    AnimationCurve parentCurve = AnimationCurve::Linear(0, 0, 1, 1);
    Ref<SceneObject> landGO;
    float fallSpeed = 5;
    Ref<LineRenderer> ropeRenderer;
    Ref<SceneObject> handGO;
    float landWait = 3;

    Sequence RunScriptedAction(Ref<Character> inCharacter) override;

    static void DescribeFields(FieldTable<SASwingIn>& t);
};

}  // namespace zv
