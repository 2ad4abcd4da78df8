#pragma once

#include "platform/data/FieldTable.h"
#include "platform/engine/Component.h"
#include "platform/engine/Sequence.h"

namespace zv {

class Character;

// A step of a character's scripted chain, as the character sees it: something that starts a run for the
// character, which the chain then awaits. The scripted actions implement it.
class ChainStep : public Component {
public:
    // Named after the actions' base, so load messages speak the designer's language.
    static constexpr const char* kTypeName = "ScriptedAction";

    virtual SequenceHandle StartFor(Character* inCharacter) = 0;
    // The character status (its number) the step's readiness check asks for; -1 for a step that runs
    // whatever the status. Lets the data checks find steps a chain would skip.
    virtual int StatusForChain() const { return -1; }

    static void DescribeFields(FieldTable<ChainStep>&) {}
};

}  // namespace zv
