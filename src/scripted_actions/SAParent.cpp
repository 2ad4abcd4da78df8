/*
 * Changes the character's parent after the start delay and the readiness wait. `unparent` wins
 * over `parentGO`; with neither set, the parent stays as it was.
 */
#include "scripted_actions/SAParent.h"

#include "platform/data/Fields.h"

namespace zv {

void SAParent::DescribeFields(FieldTable<SAParent>& t) {
    t.Inherit<ScriptedAction>();
    t.Add("unparent", &SAParent::unparent).Add("parentGO", &SAParent::parentGO);
}

Sequence SAParent::RunScriptedAction(Ref<Character> inCharacter) {
    bool ready = false;
    co_await StartDelayThenReady(inCharacter, &ready);
    Character* character = inCharacter.Get();
    if (!ready || !character) co_return;
    if (unparent)
        character->Owner()->SetParent(nullptr, true);
    else if (SceneObject* parent = parentGO.Get())
        character->Owner()->SetParent(parent, true);
}

}  // namespace zv
