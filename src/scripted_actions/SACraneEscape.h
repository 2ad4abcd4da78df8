#pragma once

#include "platform/animation/AnimationCurve.h"
#include "scripted_actions/ScriptedAction.h"

namespace zv {

// A crane arm dips, hooks the character, lifts it, swings round and flings its true body spinning away.
// Starts at once, whatever its delay and the character's status.
class SACraneEscape : public ScriptedAction {
    ZV_COMPONENT(SACraneEscape)
public:
    static constexpr float kFlightSeconds = 300;

    Ref<SceneObject> craneArm;
    Ref<SceneObject> craneHook;
    float grabTime = 0.5f;
    float delayTime = 0.25f;
    float totalDegrees = 180;
    float spinTime = 1.5f;
    AnimationCurve spinCurve = AnimationCurve::Linear(0, 0, 1, 1);
    AnimationCurve hookRotationCurve = AnimationCurve::Linear(0, 0, 1, 1);
    float coolDownTotalDegrees = 45;
    AnimationCurve coolDownSpinCurve = AnimationCurve::Linear(0, 0, 1, 1);
    AnimationCurve coolDownHookRotationCurve = AnimationCurve::Linear(0, 0, 1, 1);
    Vec3 flyAwayVector{0, 8, 8};
    Vec3 rotatePoint{0, 1.8f, 0};
    Vec3 rotateAxis{0, 0, 1};
    float rotateSpeed = 1440;
    float maxHookRotation = -384;
    float endWait = 1;
    // Run-time: the arm's rest pose, taken the first time the action runs.
    float startingXEuler = 0;
    float startingYEuler = 0;

    Sequence RunScriptedAction(Ref<Character> inCharacter) override;
    Sequence CharacterFlight(Ref<Character> inCharacter);
    Sequence CraneCoolDown();

    static void DescribeFields(FieldTable<SACraneEscape>& t);

private:
    void PoseArm(float x, float y) const;
    void PoseHook(float x) const;
    bool startingTaken = false;
};

}  // namespace zv
