#pragma once

#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "session/InteractPlayer.h"

#include <vector>

namespace zv {

class Character;

// Fires its interactions once, when the first watched character is dead or gone, then removes itself.
class InteractOnFailure : public Component {
    ZV_COMPONENT(InteractOnFailure)
public:
    std::vector<InteractPlayer> interactions;
    std::vector<Ref<Character>> charactersToCheck;
    bool resetTrigger = false;  // level data carries it; nothing reads it

    void Start() override;
    void Update() override;

    // True when some watched entry is empty, destroyed or dead.
    bool AnyCharacterLost() const;

    static void DescribeFields(FieldTable<InteractOnFailure>& t);

private:
    bool fired = false;
};

}  // namespace zv
