/*
 * Waits out the start delay, then for the current level to reach the configured section, then for
 * the initial touch, ignoring the character's state throughout.
 */
#include "scripted_actions/SAWaitForLevelStart.h"

#include "core/GameControl.h"
#include "core/LevelControl.h"
#include "platform/data/Fields.h"

namespace zv {

void SAWaitForLevelStart::DescribeFields(FieldTable<SAWaitForLevelStart>& t) {
    t.Inherit<ScriptedAction>();
    t.Add("section", &SAWaitForLevelStart::section);
}

Sequence SAWaitForLevelStart::RunScriptedAction(Ref<Character> inCharacter) {
    (void)inCharacter;
    co_await Wait::Seconds(startDelay);
    // The level is read afresh each frame: it may change while this waits.
    auto inSection = [this] {
        const LevelControl* level = GameControl::CurrentLevel();
        return level && level->currentSection == section;
    };
    if (!inSection()) co_await Wait::Until(inSection);
    // The section is not tested again here, so a change of section while waiting for the touch
    // does not hold the chain.
    if (!GameControl::InitialTouch()) co_await Wait::Until([] { return GameControl::InitialTouch(); });
}

}  // namespace zv
