/*
 * Moves the character to a set height in one step, with no fall or climb in between.
 */
#include "scripted_actions/SASetYPosition.h"

#include "platform/data/Fields.h"

namespace zv {

void SASetYPosition::DescribeFields(FieldTable<SASetYPosition>& t) {
    t.Inherit<ScriptedAction>();
    t.Add("yPosition", &SASetYPosition::yPosition);
}

Sequence SASetYPosition::RunScriptedAction(Ref<Character> inCharacter) {
    bool ready = false;
    co_await ReadyDelay(inCharacter, startDelay, &ready);
    Character* character = inCharacter.Get();
    if (!ready || !character) co_return;
    SceneObject* body = character->Owner();
    // Read after the delay, so sideways movement made in the meantime is kept.
    Vec3 position = body->Position();
    position.y = yPosition;
    body->SetPosition(position);
}

}  // namespace zv
