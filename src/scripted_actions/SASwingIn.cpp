/*
 * Runs a rope entrance in three stages: the pivot turns to `parentBEuler`, the character is
 * detached and falls to the landing spot, and the rest of the landing wait is held. Turning the
 * pivot carries the character only if it already hangs below it, as nothing here attaches it. The
 * rope is switched off at the let-go, and also when the swing is cut short.
 */
#include "scripted_actions/SASwingIn.h"

#include "platform/data/Fields.h"
#include "platform/engine/Time.h"
#include "platform/render/LineRenderer.h"
#include "scripted_actions/ActionSupport.h"

namespace zv {

void SASwingIn::DescribeFields(FieldTable<SASwingIn>& t) {
    t.Inherit<ScriptedAction>();
    t.Add("swingTime", &SASwingIn::swingTime)
        .Add("parentBEuler", &SASwingIn::parentBEuler)
        .Add("parentCurve", &SASwingIn::parentCurve)
        .Add("landGO", &SASwingIn::landGO)
        .Add("fallSpeed", &SASwingIn::fallSpeed)
        .Add("ropeRenderer", &SASwingIn::ropeRenderer)
        .Add("handGO", &SASwingIn::handGO)
        .Add("landWait", &SASwingIn::landWait);
}

Sequence SASwingIn::RunScriptedAction(Ref<Character> inCharacter) {
    SceneObject* pivot = Owner();
    action_support::PrepareRope(ropeRenderer.Get(), *pivot, handGO.Get(), true);
    bool ready = false;
    co_await StartDelayThenReady(inCharacter, &ready);
    if (!ready || !inCharacter) co_return;
    Character* character = inCharacter.Get();
    SceneObject* body = character->Owner();
    // Taken after the delay, so the swing starts from wherever the pivot is at that moment.
    const Quat fromRotation = pivot->LocalRotation();
    const Quat toRotation = math::Euler(parentBEuler);
    character->SetAnimTrigger(true);
    for (float elapsed = 0; elapsed < swingTime;) {
        co_await UntilReady(inCharacter, &ready);
        if (!ready) {
            if (LineRenderer* rope = ropeRenderer.Get()) rope->SetEnabled(false);
            co_return;
        }
        // Time spent inside the readiness wait is not added up, so the swing goes on from where it
        // stopped.
        elapsed += Time::DeltaTime();
        pivot->SetLocalRotation(
            math::Slerp(fromRotation, toRotation, parentCurve.Evaluate(action_support::Fraction(elapsed, swingTime))));
        action_support::RopeToHand(ropeRenderer.Get(), handGO.Get());
        co_await Wait::NextFrame();
    }
    if (LineRenderer* rope = ropeRenderer.Get()) rope->SetEnabled(false);
    // Fixes the end pose whatever the curve gives at 1, and must come before the detach, which
    // keeps the world pose that results.
    pivot->SetLocalRotation(toRotation);
    body->SetParent(nullptr, true);
    character->SetAnim(Character::Anim::Knock_Back, false);

    // The landing wait counts from the let-go: a fall longer than it ends on landing.
    float timer = landWait;
    // Without a landing spot there is no fall, and the full landing wait is held where the
    // character let go.
    while (SceneObject* land = landGO.Get()) {
        if (math::Arrived(body->Position(), land->Position())) break;
        const float dt = Time::DeltaTime();
        timer -= dt;
        body->SetPosition(math::MoveTowards(body->Position(), land->Position(), fallSpeed * dt));
        body->SetRotation(math::RotateTowards(body->Rotation(), land->Rotation(), kLandTurnSpeed * dt));
        if (math::Arrived(body->Position(), land->Position())) {
            // Arrival is judged within a tolerance, so the position is snapped to the exact spot.
            // The rotation is left as far as it has turned.
            body->SetPosition(land->Position());
            break;
        }
        co_await Wait::NextFrame();
    }
    // With the defaults, a 10 unit drop at speed 5 takes about 2 s and leaves about 1 s of the 3 s
    // wait.
    if (timer > 0) co_await Wait::Seconds(timer);
}

}  // namespace zv
