#pragma once

#include "platform/animation/AnimationCurve.h"
#include "scripted_actions/ScriptedAction.h"

namespace zv {

class LineRenderer;

// Swings this rope pivot back and forth for ever with the character on it, firing the swing animation's
// triggers at each turn.
class SAPirateSwing : public ScriptedAction {
    ZV_COMPONENT(SAPirateSwing)
public:
    // The phase window in which the swing goes back.
    static constexpr float kBackFrom = 0.4f;
    static constexpr float kBackTo = 0.9f;

    float swingTime = 4;
    float offsetTime = 0;
    Vec3 parentAEuler{0, 0, 0};
    Vec3 parentBEuler{0, 0, 0};
    AnimationCurve parentCurve = AnimationCurve::Linear(0, 0, 1, 1);
    Ref<SceneObject> childGO;
    Ref<LineRenderer> ropeRenderer;
    Ref<SceneObject> handGO;
    // Run-time.
    bool swingForward = false;

    Sequence RunScriptedAction(Ref<Character> inCharacter) override;
    // Game time plus `offsetTime`, wrapped into the swing and taken as 0..1.
    float Phase(double gameTime) const;

    static void DescribeFields(FieldTable<SAPirateSwing>& t);
};

}  // namespace zv
