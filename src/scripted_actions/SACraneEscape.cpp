/*
 * Poses a crane frame by frame to carry a character off: the arm swings to its grab pose, takes
 * the character on the hook, swings back and spins. RunScriptedAction drives these steps in order,
 * then starts CharacterFlight and CraneCoolDown as sequences of their own and waits only endWait.
 * The rest angles it stores are shared with the cool-down, whose start is computed from the pose
 * of a completed spin.
 */
#include "scripted_actions/SACraneEscape.h"

#include "characters/CharacterBody.h"
#include "platform/data/Fields.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "scripted_actions/ActionSupport.h"

namespace zv {

using action_support::Fraction;

void SACraneEscape::DescribeFields(FieldTable<SACraneEscape>& t) {
    t.Inherit<ScriptedAction>();
    t.Add("craneArm", &SACraneEscape::craneArm)
        .Add("craneHook", &SACraneEscape::craneHook)
        .Add("grabTime", &SACraneEscape::grabTime)
        .Add("delayTime", &SACraneEscape::delayTime)
        .Add("totalDegrees", &SACraneEscape::totalDegrees)
        .Add("spinTime", &SACraneEscape::spinTime)
        .Add("spinCurve", &SACraneEscape::spinCurve)
        .Add("hookRotationCurve", &SACraneEscape::hookRotationCurve)
        .Add("coolDownTotalDegrees", &SACraneEscape::coolDownTotalDegrees)
        .Add("coolDownSpinCurve", &SACraneEscape::coolDownSpinCurve)
        .Add("coolDownHookRotationCurve", &SACraneEscape::coolDownHookRotationCurve)
        .Add("flyAwayVector", &SACraneEscape::flyAwayVector)
        .Add("rotatePoint", &SACraneEscape::rotatePoint)
        .Add("rotateAxis", &SACraneEscape::rotateAxis)
        .Add("rotateSpeed", &SACraneEscape::rotateSpeed)
        .Add("maxHookRotation", &SACraneEscape::maxHookRotation)
        .Add("endWait", &SACraneEscape::endWait);
}

void SACraneEscape::PoseArm(float x, float y) const {
    if (SceneObject* arm = craneArm.Get()) arm->SetLocalEulerAngles({x, y, 0});
}

void SACraneEscape::PoseHook(float x) const {
    if (SceneObject* hook = craneHook.Get()) hook->SetLocalEulerAngles({x, 0, 0});
}

Sequence SACraneEscape::RunScriptedAction(Ref<Character> inCharacter) {
    if (!inCharacter) co_return;
    if (!craneArm || !craneHook) {
        Log::Error("SACraneEscape {0} needs both craneArm and craneHook", Owner()->Path());
        co_return;
    }
    // Taken on the first run only, because the cool-down can leave the arm turned to another Y
    // angle; later runs still work from the original rest pose.
    if (!startingTaken) {
        const Vec3 rest = craneArm->LocalEulerAngles();
        startingXEuler = rest.x;
        startingYEuler = rest.y;
        startingTaken = true;
    }
    const float sx = startingXEuler;
    const float sy = startingYEuler;
    Character* character = inCharacter.Get();
    SceneObject* body = character->Owner();

    // The hook always hangs against the arm's tilt.
    for (float elapsed = 0; elapsed < grabTime;) {
        co_await Wait::NextFrame();
        elapsed += Time::DeltaTime();
        // Aims at 360, not 0, so that a rest tilt read as 330 passes 345 on the short way up
        // instead of turning back through 330 degrees.
        const float x = math::Lerp(sx, 360.0f, Fraction(elapsed, grabTime));
        PoseArm(x, sy);
        PoseHook(-x);
    }
    // The same orientation as 360, set exactly even when grabTime is 0 and the loop never ran.
    PoseArm(0, sy);
    PoseHook(0);
    character->ChangeExpression(Character::FacialExpressions::Shocked);
    character->SetAnim(Character::Anim::Floating_Falling, false);
    if (SceneObject* hook = craneHook.Get()) body->SetParent(hook, true);
    co_await Wait::Seconds(delayTime);

    for (float elapsed = 0; elapsed < grabTime;) {
        co_await Wait::NextFrame();
        elapsed += Time::DeltaTime();
        const float x = math::Lerp(360.0f, sx, Fraction(elapsed, grabTime));
        PoseArm(x, sy);
        PoseHook(-x);
    }
    PoseArm(sx, sy);
    PoseHook(-sx);

    // The character's root leaves the crane here; only myInside, if there is one, hangs on the
    // hook and is carried through the spin.
    body->SetParent(nullptr, true);
    SceneObject* inside = character->myInside ? character->myInside->Owner() : nullptr;
    if (inside && craneHook) inside->SetParent(craneHook.Get(), true);

    for (float elapsed = 0; elapsed < spinTime;) {
        co_await Wait::NextFrame();
        elapsed += Time::DeltaTime();
        const float phase = Fraction(elapsed, spinTime);
        PoseArm(sx, sy + totalDegrees * math::Clamp01(spinCurve.Evaluate(phase)));
        // Runs from -sx, the pose set above, to maxHookRotation. With sx at 330 and a maximum of
        // 30, the curve values 0, 0.5 and 1 give -330, -150 and 30.
        PoseHook((maxHookRotation + sx) * math::Clamp01(hookRotationCurve.Evaluate(phase)) - sx);
    }

    // Both outlive this action's run: the chain goes on while the body flies and the crane settles.
    StartSequence(CharacterFlight(inCharacter));
    StartSequence(CraneCoolDown());
    co_await Wait::Seconds(endWait);
}

Sequence SACraneEscape::CharacterFlight(Ref<Character> inCharacter) {
    // The loop below uses inCharacter without testing it and relies on this binding to tie the
    // sequence to the character.
    co_await Sequence::BindTo(inCharacter);
    Ref<SceneObject> inside = inCharacter->myInside ? inCharacter->myInside->Owner() : nullptr;
    // Takes myInside back from the hook; otherwise it would stay with the crane while the root
    // flies off.
    if (inside) inside->SetParent(inCharacter->Owner(), true);
    for (float elapsed = 0; elapsed < kFlightSeconds;) {
        co_await Wait::NextFrame();
        const float dt = Time::DeltaTime();
        elapsed += dt;
        inCharacter->Owner()->Translate(flyAwayVector * dt);
        // rotatePoint is an offset in the inside's own axes, so the pivot turns along with it.
        // Scaling by dt makes rotateSpeed and flyAwayVector rates per second.
        if (SceneObject* spinning = inside.Get())
            spinning->RotateAround(spinning->Position() + spinning->Rotation() * rotatePoint, rotateAxis,
                                   rotateSpeed * dt);
    }
}

Sequence SACraneEscape::CraneCoolDown() {
    const float sx = startingXEuler;
    const float fromY = startingYEuler + totalDegrees;
    for (float elapsed = 0; elapsed < spinTime;) {
        co_await Wait::NextFrame();
        elapsed += Time::DeltaTime();
        const float phase = Fraction(elapsed, spinTime);
        PoseArm(sx, fromY + coolDownTotalDegrees * math::Clamp01(coolDownSpinCurve.Evaluate(phase)));
        // The curve value is clamped, so the unclamped blend still stays between maxHookRotation
        // and the hanging pose -sx.
        PoseHook(math::LerpUnclamped(maxHookRotation, -sx, math::Clamp01(coolDownHookRotationCurve.Evaluate(phase))));
    }
    // Sets the final pose even if the curves don't end at 1, or if spinTime is 0.
    PoseArm(sx, fromY + coolDownTotalDegrees);
    PoseHook(-sx);
}

}  // namespace zv
