/*
 * Turns its own pivot between two local rotations in a cycle driven by game time, and updates the
 * rope to the hand after each turn of the pivot. An animation trigger fires when the phase enters
 * or leaves the back window; `swingForward` remembers the current direction, so it fires once per
 * change and not every frame. The loop has no end of its own and stops when readiness fails or the
 * character is gone.
 */
#include "scripted_actions/SAPirateSwing.h"

#include "platform/data/Fields.h"
#include "platform/engine/Time.h"
#include "platform/render/LineRenderer.h"
#include "scripted_actions/ActionSupport.h"

namespace zv {

void SAPirateSwing::DescribeFields(FieldTable<SAPirateSwing>& t) {
    t.Inherit<ScriptedAction>();
    t.Add("swingTime", &SAPirateSwing::swingTime)
        .Add("offsetTime", &SAPirateSwing::offsetTime)
        .Add("parentAEuler", &SAPirateSwing::parentAEuler)
        .Add("parentBEuler", &SAPirateSwing::parentBEuler)
        .Add("parentCurve", &SAPirateSwing::parentCurve)
        .Add("childGO", &SAPirateSwing::childGO)
        .Add("ropeRenderer", &SAPirateSwing::ropeRenderer)
        .Add("handGO", &SAPirateSwing::handGO);
}

// With `swingTime` 4 and `offsetTime` 1, game time 9 gives 10, which wraps to 2, so the phase is
// 0.5. A `swingTime` of zero or less gives 0, which avoids the division.
float SAPirateSwing::Phase(double gameTime) const {
    if (!(swingTime > 0)) return 0;
    return math::Repeat(static_cast<float>(gameTime) + offsetTime, swingTime) / swingTime;
}

Sequence SAPirateSwing::RunScriptedAction(Ref<Character> inCharacter) {
    SceneObject* pivot = Owner();
    action_support::PrepareRope(ropeRenderer.Get(), *pivot, handGO.Get(), true);
    bool ready = false;
    co_await StartDelayThenReady(inCharacter, &ready);
    if (!ready || !inCharacter) co_return;
    inCharacter->SetAnimTrigger(true);
    swingForward = true;
    while (true) {
        co_await UntilReady(inCharacter, &ready);
        if (!ready || !inCharacter) co_return;
        const float phase = Phase(Time::GameTime());
        // Half-open, so 0.4 is inside and 0.9 is not; a 4 s swing goes back from 1.6 s to 3.6 s.
        const bool backWindow = phase >= kBackFrom && phase < kBackTo;
        if (swingForward && backWindow) {
            inCharacter->SetAnimTrigger(false);
            swingForward = false;
        } else if (!swingForward && !backWindow) {
            inCharacter->SetAnimTrigger(true);
            swingForward = true;
        }
        // The curve must return to its starting value at phase 1, or the pivot jumps when the
        // cycle wraps.
        pivot->SetLocalRotation(
            math::Slerp(math::Euler(parentAEuler), math::Euler(parentBEuler), parentCurve.Evaluate(phase)));
        action_support::RopeToHand(ropeRenderer.Get(), handGO.Get());
        co_await Wait::NextFrame();
    }
}

}  // namespace zv
