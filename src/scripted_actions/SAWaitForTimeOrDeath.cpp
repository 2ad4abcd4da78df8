/*
 * Holds a chain on a timer and on the deaths of watched characters, ending at the first of the two
 * or, in the longest mode, after both. The acting character's readiness gates the timer: paused
 * frames are not added, and a stop ends the action at once.
 */
#include "scripted_actions/SAWaitForTimeOrDeath.h"

#include "platform/data/Fields.h"
#include "platform/engine/Time.h"

#include <algorithm>

namespace zv {

void SAWaitForTimeOrDeath::DescribeFields(FieldTable<SAWaitForTimeOrDeath>& t) {
    t.Inherit<ScriptedAction>();
    t.Add("waitTime", &SAWaitForTimeOrDeath::waitTime)
        .Add("deathsToWaitFor", &SAWaitForTimeOrDeath::deathsToWaitFor)
        .Add("waitForLongest", &SAWaitForTimeOrDeath::waitForLongest);
}

bool SAWaitForTimeOrDeath::AnyWatchedAlive() const {
    return std::any_of(deathsToWaitFor.begin(), deathsToWaitFor.end(), [](const Ref<Character>& watched) {
        const Character* c = watched.Get();
        return c && c->GetCurrentStatus() != Character::Status::BeingShot &&
               c->GetCurrentStatus() != Character::Status::Dead;
    });
}

Sequence SAWaitForTimeOrDeath::RunScriptedAction(Ref<Character> inCharacter) {
    bool ready = false;
    co_await ReadyDelay(inCharacter, startDelay, &ready);
    if (!ready) co_return;
    float timer = 0;
    if (!waitForLongest) {
        while (timer < waitTime) {
            timer += Time::DeltaTime();
            co_await UntilReady(inCharacter, &ready);
            if (!ready) co_return;
            // Sampled before the frame wait and acted on after it, so the action ends one frame
            // after the last death is seen.
            const bool alive = AnyWatchedAlive();
            co_await Wait::NextFrame();
            if (!alive) co_return;
        }
        co_return;
    }
    while (timer < waitTime) {
        timer += Time::DeltaTime();
        co_await UntilReady(inCharacter, &ready);
        if (!ready) co_return;
        co_await Wait::NextFrame();
    }
    // Once the time is served readiness is no longer checked; an empty list ends this after one
    // frame.
    while (true) {
        const bool alive = AnyWatchedAlive();
        co_await Wait::NextFrame();
        if (!alive) co_return;
    }
}

}  // namespace zv
