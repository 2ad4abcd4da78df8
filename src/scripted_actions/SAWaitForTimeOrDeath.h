#pragma once

#include "scripted_actions/ScriptedAction.h"

#include <vector>

namespace zv {

// Holds a chain for `waitTime` seconds and for the watched characters' deaths: until the earlier of the
// two, or with `waitForLongest` the later. An empty watch list counts as all dead.
class SAWaitForTimeOrDeath : public ScriptedAction {
    ZV_COMPONENT(SAWaitForTimeOrDeath)
public:
    float waitTime = 0;
    std::vector<Ref<Character>> deathsToWaitFor;
    bool waitForLongest = false;

    Sequence RunScriptedAction(Ref<Character> inCharacter) override;
    // Alive: present and neither being shot nor dead; the set lives while any one of them does.
    bool AnyWatchedAlive() const;

    static void DescribeFields(FieldTable<SAWaitForTimeOrDeath>& t);
};

}  // namespace zv
