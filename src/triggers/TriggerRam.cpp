/*
 * Swings a ram between a wind-up mark and a door mark in a loop, matching the pushers' animation
 * speed to each phase. Trigger starts Cycle, which checks the ramming flag after each wait, so a
 * reset stops it part-way through any phase. Each way out of the loop ends in Drop, which hands
 * the ram to physics and sets the flag that makes Trigger refuse from then on.
 */
#include "triggers/TriggerRam.h"

#include "characters/Character.h"
#include "platform/data/Fields.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/Rigidbody.h"
#include "triggers/DoorFeedback.h"

namespace zv {

void TriggerRam::DescribeFields(FieldTable<TriggerRam>& t) {
    t.Inherit<Triggerable>();
    t.Add("pushingCharacters", &TriggerRam::pushingCharacters)
        .Add("doorHitGO", &TriggerRam::doorHitGO)
        .Add("doorHitWait", &TriggerRam::doorHitWait)
        .Add("doorHitTime", &TriggerRam::doorHitTime)
        .Add("doorHitCurve", &TriggerRam::doorHitCurve)
        .Add("windUpGO", &TriggerRam::windUpGO)
        .Add("windUpWait", &TriggerRam::windUpWait)
        .Add("windUpTime", &TriggerRam::windUpTime)
        .Add("windUpCurve", &TriggerRam::windUpCurve)
        .Add("ramRB", &TriggerRam::ramRB);
}

// The pushers stand frozen until the first swing.
void TriggerRam::Start() { SetPushersSpeed(0); }

void TriggerRam::Trigger() {
    if (ramming) return;
    if (dropped) {
        Log::Warning("TriggerRam {0}: the ram was let go and is not worked again", Owner()->Path());
        return;
    }
    ramming = true;
    StartSequence(Cycle());
}

void TriggerRam::SetPushersSpeed(float speed) {
    for (const Ref<Character>& pusher : pushingCharacters)
        if (pusher) pusher->SetAnimSpeed(speed);
}

void TriggerRam::Drop() {
    // Set even when no rigid body is assigned, so a ram that was let go stays retired in either
    // case.
    dropped = true;
    if (Rigidbody* rb = ramRB.Get()) {
        // A kinematic body ignores forces, so gravity would have no effect without this.
        rb->SetIsKinematic(false);
        rb->SetUseGravity(true);
    }
}

void TriggerRam::PlaceBetween(SceneObject* from, SceneObject* to, float k) {
    // With either mark missing the ram stays where it is, while the cycle's timing, sounds and
    // animation go on.
    if (!from || !to) return;
    Owner()->SetPositionAndRotation(math::Lerp(from->Position(), to->Position(), k),
                                    math::Slerp(from->Rotation(), to->Rotation(), k));
}

Sequence TriggerRam::Cycle() {
    while (ramming) {
        SetPushersSpeed(0);
        for (float waited = 0; waited < windUpWait; waited += Time::DeltaTime()) {
            co_await Wait::NextFrame();
            if (!ramming) break;
        }
        // The break above leaves only the inner loop; this second check leaves the cycle. The same
        // pair follows each phase.
        if (!ramming) break;
        SetPushersSpeed(6);
        for (float elapsed = 0; elapsed < doorHitTime;) {
            co_await Wait::NextFrame();
            if (!ramming) break;
            elapsed += Time::DeltaTime();
            // Halfway through the time, a linear curve gives 0.5 and places the ram midway. The
            // clamp keeps a curve that overshoots, say to 1.2, from carrying the ram past the door
            // mark.
            PlaceBetween(windUpGO.Get(), doorHitGO.Get(),
                         math::Clamp01(doorHitCurve.Evaluate(doorHitTime > 0 ? elapsed / doorHitTime : 1)));
        }
        if (!ramming) break;
        DoorFeedback::Play(DoorFeedback::Clip::CarCrash);
        DoorFeedback::ShakeActiveCamera(0.3f);
        DoorFeedback::HeavyTap();
        // Puts the ram exactly on the door mark, even if the curve ends short of 1.
        PlaceBetween(windUpGO.Get(), doorHitGO.Get(), 1);
        SetPushersSpeed(0);
        for (float waited = 0; waited < doorHitWait; waited += Time::DeltaTime()) {
            co_await Wait::NextFrame();
            if (!ramming) break;
        }
        if (!ramming) break;
        // A negative speed plays the pushers' animation backwards for the walk back, at half the
        // pace of the swing.
        SetPushersSpeed(-3);
        for (float elapsed = 0; elapsed < windUpTime;) {
            co_await Wait::NextFrame();
            if (!ramming) break;
            elapsed += Time::DeltaTime();
            PlaceBetween(doorHitGO.Get(), windUpGO.Get(),
                         math::Clamp01(windUpCurve.Evaluate(windUpTime > 0 ? elapsed / windUpTime : 1)));
        }
        if (!ramming) break;
        PlaceBetween(doorHitGO.Get(), windUpGO.Get(), 1);
    }
    Drop();
}

}  // namespace zv
