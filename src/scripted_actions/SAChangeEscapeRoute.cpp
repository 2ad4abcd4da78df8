/*
 * Waits until the character is ready, then replaces its whole `scriptedEscape` list. Nothing is
 * merged with the old route, so an empty list here leaves an empty one there.
 */
#include "scripted_actions/SAChangeEscapeRoute.h"

#include "platform/data/Fields.h"

namespace zv {

void SAChangeEscapeRoute::DescribeFields(FieldTable<SAChangeEscapeRoute>& t) {
    t.Inherit<ScriptedAction>();
    t.Add("newEscapeRoute", &SAChangeEscapeRoute::newEscapeRoute);
}

Sequence SAChangeEscapeRoute::RunScriptedAction(Ref<Character> inCharacter) {
    bool ready = false;
    co_await StartDelayThenReady(inCharacter, &ready);
    Character* character = inCharacter.Get();
    if (!ready || !character) co_return;
    character->scriptedEscape = newEscapeRoute;
}

}  // namespace zv
