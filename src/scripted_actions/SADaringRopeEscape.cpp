/*
 * Turns this action's object as a rope pivot, and parents the character to it once the swing
 * reaches the catch angle. The rope line stays hidden until then, and afterwards both its ends are
 * redrawn each step. When the swing time is over the character is detached, the rope is hidden and
 * the body moves from point to point at a steady speed while `spinObject` turns.
 */
#include "scripted_actions/SADaringRopeEscape.h"

#include "platform/data/Fields.h"
#include "platform/engine/Time.h"
#include "platform/render/LineRenderer.h"
#include "scripted_actions/ActionSupport.h"

namespace zv {

void SADaringRopeEscape::DescribeFields(FieldTable<SADaringRopeEscape>& t) {
    t.Inherit<ScriptedAction>();
    t.Add("xStart", &SADaringRopeEscape::xStart)
        .Add("xRopeCatch", &SADaringRopeEscape::xRopeCatch)
        .Add("xEnd", &SADaringRopeEscape::xEnd)
        .Add("flyingWaypoints", &SADaringRopeEscape::flyingWaypoints)
        .Add("swingTime", &SADaringRopeEscape::swingTime)
        .Add("swingCurve", &SADaringRopeEscape::swingCurve)
        .Add("flySpeed", &SADaringRopeEscape::flySpeed)
        .Add("spinObject", &SADaringRopeEscape::spinObject)
        .Add("rotatePoint", &SADaringRopeEscape::rotatePoint)
        .Add("rotateSpeed", &SADaringRopeEscape::rotateSpeed)
        .Add("ropeRenderer", &SADaringRopeEscape::ropeRenderer)
        .Add("handGO", &SADaringRopeEscape::handGO);
}

// The direction of the swing decides the comparison: from -60 to 60 with a catch at -10, -5 counts
// as reached; from 60 to -60 with a catch at 10, 5 does.
bool SADaringRopeEscape::RopeReached(float xAngle) const {
    return xEnd >= xStart ? xAngle >= xRopeCatch : xAngle <= xRopeCatch;
}

Sequence SADaringRopeEscape::RunScriptedAction(Ref<Character> inCharacter) {
    SceneObject* pivot = Owner();
    // Done before the delay, so the rope is already hidden while the action waits.
    action_support::PrepareRope(ropeRenderer.Get(), *pivot, handGO.Get(), false);
    bool ready = false;
    co_await StartDelayThenReady(inCharacter, &ready);
    if (!ready || !inCharacter) co_return;
    Character* character = inCharacter.Get();
    SceneObject* body = character->Owner();
    character->SetAnim(Character::Anim::Swing_Rope, false);
    character->SetAnimTrigger(true);
    character->SetAnimTrigger(false);

    // The swing's own angle decides the catch: the designer gives the angle at which the hand meets the rope.
    bool caught = false;
    for (float elapsed = 0; elapsed < swingTime;) {
        // Asked before each step, so swing time grows only on passes where the character is ready.
        co_await UntilReady(inCharacter, &ready);
        if (!ready) co_return;
        elapsed += Time::DeltaTime();
        // Unclamped, so a curve may swing past the end: from -60 to 60, a curve value of 1.1 gives
        // 72.
        const float x =
            math::LerpUnclamped(xStart, xEnd, swingCurve.Evaluate(action_support::Fraction(elapsed, swingTime)));
        pivot->SetLocalRotation(math::Euler(x, 0, 0));
        // The catch happens once; a curve that swings back past the angle does not undo it.
        if (!caught && RopeReached(x)) {
            caught = true;
            if (LineRenderer* rope = ropeRenderer.Get()) rope->SetEnabled(true);
            body->SetParent(pivot, true);
        }
        if (caught) {
            if (LineRenderer* rope = ropeRenderer.Get()) rope->SetPosition(0, pivot->Position());
            action_support::RopeToHand(ropeRenderer.Get(), handGO.Get());
        }
        co_await Wait::NextFrame();
    }
    body->SetParent(nullptr, true);
    if (LineRenderer* rope = ropeRenderer.Get()) rope->SetEnabled(false);

    for (size_t i = 0; i < flyingWaypoints.size(); ++i) {
        // An empty point ends this loop at once and the flight goes on to the next one. Reaching a
        // point also moves on without waiting a frame.
        while (SceneObject* point = flyingWaypoints[i].Get()) {
            const float dt = Time::DeltaTime();
            if (SceneObject* spin = spinObject.Get())
                spin->RotateAround(spin->Position() + spin->Rotation() * rotatePoint, spin->Forward(),
                                   rotateSpeed * dt);
            // A step is speed times frame time, 0.16 units at speed 8 and 0.02 seconds, and
            // MoveTowards does not go past the point.
            body->SetPosition(math::MoveTowards(body->Position(), point->Position(), flySpeed * dt));
            if (math::Arrived(body->Position(), point->Position())) break;
            co_await Wait::NextFrame();
        }
    }
}

}  // namespace zv
