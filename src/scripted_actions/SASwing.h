#pragma once

#include "platform/animation/AnimationCurve.h"
#include "scripted_actions/ScriptedAction.h"

namespace zv {

// Rocks the character between two rotations for ever, in step with every other swinger (by game time).
class SASwing : public ScriptedAction {
    ZV_COMPONENT(SASwing)
public:
    Vec3 swingAEuler{0, 0, 0};
    Vec3 swingBEuler{0, 0, 0};
    AnimationCurve swingCurve = AnimationCurve::Linear(0, 0, 1, 1);

    Sequence RunScriptedAction(Ref<Character> inCharacter) override;

    static void DescribeFields(FieldTable<SASwing>& t);
};

}  // namespace zv
