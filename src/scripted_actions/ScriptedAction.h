#pragma once

#include "characters/ChainStep.h"
#include "characters/Character.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sequence.h"

#include <vector>

namespace zv {

// A step of a character's chain: a component placed in the level and listed in a chain, run as a timed
// sequence for the character it acts on. The component holds only configuration, so one action may run
// for several characters at once, one sequence each.
class ScriptedAction : public ChainStep {
    ZV_COMPONENT(ScriptedAction)
public:
    // The answer of the readiness check.
    enum class Status { run = 0, pause = 1, stop = 2 };

    Character::Status statusForAction = Character::Status::Default;
    float startDelay = 0;

    ~ScriptedAction() override;

    // The base waits `startDelay` seconds counted over ready frames only, and ends.
    virtual Sequence RunScriptedAction(Ref<Character> inCharacter);
    Status CheckCharacterReady(const Character* inCharacter) const;

    // Starts RunScriptedAction as a sequence owned by the character (it ends with the character's object),
    // and stops it should this action go away first, since the sequence reads the action's fields.
    SequenceHandle StartFor(Character* inCharacter) override;
    int StatusForChain() const override { return static_cast<int>(statusForAction); }

    static void DescribeFields(FieldTable<ScriptedAction>& t);

protected:
    // The opening of every concrete action: `startDelay` of game time (a delay of 0 still lasts a frame),
    // then readiness, pausing a frame at a time. *ready ends true on run, false on stop.
    Sequence StartDelayThenReady(Ref<Character> inCharacter, bool* ready);
    // Readiness again, for actions that take time: pauses a frame at a time until run or stop.
    Sequence UntilReady(Ref<Character> inCharacter, bool* ready);
    // `seconds` counted over ready frames only (paused frames do not count); not above 0 ends at once.
    Sequence ReadyDelay(Ref<Character> inCharacter, float seconds, bool* ready);

private:
    std::vector<SequenceHandle> runs;
};

}  // namespace zv
