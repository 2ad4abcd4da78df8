/*
 * Holds its chain behind the start delay, the level's section and the first touch, in that order.
 * The character is not consulted, so its status neither pauses nor ends the wait.
 */
#include "scripted_actions/SAWaitForLevelStart.h"

#include "platform/data/Fields.h"
#include "session/GameSession.h"
#include "session/Level.h"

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
        const Level* level = GameSession::Current().level.Get();
        // The match is exact: with section 1, a level already at 2 does not pass.
        return level && level->currentSection == section;
    };
    if (!inSection()) co_await Wait::Until(inSection);
    if (!GameSession::Current().initialTouch) co_await Wait::Until([] { return GameSession::Current().initialTouch; });
}

}  // namespace zv
