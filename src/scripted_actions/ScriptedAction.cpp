/*
 * Supplies the timing and readiness rules that concrete actions build on. StartFor runs an action
 * as a sequence on the character and keeps its handle, so the destructor can stop what is still
 * running. Inside a run, the helpers turn CheckCharacterReady's answer into waiting, going on or
 * giving up, reported through *ready.
 */
#include "scripted_actions/ScriptedAction.h"

#include "platform/data/Fields.h"
#include "platform/engine/Time.h"
#include "session/GameSession.h"
#include "session/Level.h"

#include <algorithm>

namespace zv {

void ScriptedAction::DescribeFields(FieldTable<ScriptedAction>& t) {
    t.Add("statusForAction", &ScriptedAction::statusForAction).Add("startDelay", &ScriptedAction::startDelay);
}

ScriptedAction::~ScriptedAction() {
    for (SequenceHandle& run : runs) run.Stop();
}

ScriptedAction::Status ScriptedAction::CheckCharacterReady(const Character* inCharacter) const {
    if (!inCharacter) return Status::stop;
    if (inCharacter->GetCurrentStatus() == statusForAction) return Status::run;
    // Positive hit points, as the chain runner tests them, so a normal-life action never outwaits its chain.
    const bool waitsForNormalLife = statusForAction == Character::Status::Default && inCharacter->hitpoints > 0;
    const Level* level = GameSession::Current().level.Get();
    // In a level that is both bonus and action, an action meant for a status above Dead waits for
    // it; elsewhere such a mismatch stops the action.
    if (level && level->isBonusLevel && level->isActionLevel)
        return statusForAction > Character::Status::Dead || waitsForNormalLife ? Status::pause : Status::stop;
    return waitsForNormalLife ? Status::pause : Status::stop;
}

SequenceHandle ScriptedAction::StartFor(Character* inCharacter) {
    if (!inCharacter) return {};
    // Finished runs are dropped at each start, so the list does not grow with every use.
    std::erase_if(runs, [](const SequenceHandle& h) { return !h.IsRunning(); });
    SequenceHandle run = inCharacter->StartSequence(RunScriptedAction(Ref<Character>(inCharacter)));
    if (run.IsRunning()) runs.push_back(run);
    return run;
}

Sequence ScriptedAction::RunScriptedAction(Ref<Character> inCharacter) {
    bool ready = false;
    co_await ReadyDelay(inCharacter, startDelay, &ready);
}

Sequence ScriptedAction::StartDelayThenReady(Ref<Character> inCharacter, bool* ready) {
    *ready = false;
    co_await Wait::Seconds(startDelay);
    co_await UntilReady(inCharacter, ready);
}

Sequence ScriptedAction::UntilReady(Ref<Character> inCharacter, bool* ready) {
    Status status = CheckCharacterReady(inCharacter.Get());
    while (status == Status::pause) {
        co_await Wait::NextFrame();
        status = CheckCharacterReady(inCharacter.Get());
    }
    *ready = status == Status::run;
}

Sequence ScriptedAction::ReadyDelay(Ref<Character> inCharacter, float seconds, bool* ready) {
    *ready = true;
    // Written as a negated test so that a NaN also ends at once. The character is not checked in
    // this case and *ready stays true.
    if (!(seconds > 0)) co_return;
    float timer = 0;
    while (true) {
        co_await Wait::NextFrame();
        // Frames spent inside UntilReady add nothing here. For 0.05 seconds at 0.02 a frame, the
        // timer reads 0.02, 0.04, 0.06 and the wait ends on the third.
        timer += Time::DeltaTime();
        co_await UntilReady(inCharacter, ready);
        if (!*ready || timer >= seconds) co_return;
    }
}

}  // namespace zv
