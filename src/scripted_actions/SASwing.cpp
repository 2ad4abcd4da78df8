/*
 * Sets the character's local rotation frame by frame from game time alone. No progress is stored,
 * so after a readiness wait it takes up the phase of the current time.
 */
#include "scripted_actions/SASwing.h"

#include "platform/data/Fields.h"
#include "platform/engine/Time.h"

namespace zv {

void SASwing::DescribeFields(FieldTable<SASwing>& t) {
    t.Inherit<ScriptedAction>();
    t.Add("swingAEuler", &SASwing::swingAEuler)
        .Add("swingBEuler", &SASwing::swingBEuler)
        .Add("swingCurve", &SASwing::swingCurve);
}

Sequence SASwing::RunScriptedAction(Ref<Character> inCharacter) {
    bool ready = false;
    co_await StartDelayThenReady(inCharacter, &ready);
    while (ready && inCharacter) {
        // Rises from 0 to 1 and falls back, a 2 s cycle: game time 3.25 is on the way down and
        // gives 0.75.
        const float phase = math::PingPong(static_cast<float>(Time::GameTime()), 1);
        inCharacter->Owner()->SetLocalRotation(
            math::Slerp(math::Euler(swingAEuler), math::Euler(swingBEuler), swingCurve.Evaluate(phase)));
        co_await Wait::NextFrame();
        co_await UntilReady(inCharacter, &ready);
    }
}

}  // namespace zv
