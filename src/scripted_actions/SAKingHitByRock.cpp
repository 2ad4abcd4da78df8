/*
 * Once the character is ready, hangs it under the rock at a fixed local pose, so that it moves
 * with the rock, and then sets the hit animation.
 */
#include "scripted_actions/SAKingHitByRock.h"

#include "platform/data/Fields.h"
#include "platform/engine/SceneObject.h"

namespace zv {

void SAKingHitByRock::DescribeFields(FieldTable<SAKingHitByRock>& t) {
    t.Inherit<ScriptedAction>();
    t.Add("rockParentGO", &SAKingHitByRock::rockParentGO)
        .Add("localRotationOnHit", &SAKingHitByRock::localRotationOnHit)
        .Add("localPositionOnHit", &SAKingHitByRock::localPositionOnHit)
        .Add("animOnHit", &SAKingHitByRock::animOnHit);
}

Sequence SAKingHitByRock::RunScriptedAction(Ref<Character> inCharacter) {
    bool ready = false;
    co_await StartDelayThenReady(inCharacter, &ready);
    Character* character = inCharacter.Get();
    if (!ready || !character) co_return;
    SceneObject* me = character->Owner();
    // Without a rock the character keeps its place and only the animation changes.
    if (SceneObject* rock = rockParentGO.Get()) {
        // Parenting comes first because the position and rotation below are local, measured from
        // the rock.
        me->SetParent(rock, false);
        me->SetLocalPosition(localPositionOnHit);
        me->SetLocalRotation(math::Euler(localRotationOnHit));
    }
    character->SetAnim(animOnHit);
}

}  // namespace zv
