#pragma once

#include "platform/engine/Math.h"
#include "scripted_actions/ScriptedAction.h"

namespace zv {

// The Zozez Evur knocked over by a falling rock: carried along by the rock at a set pose.
class SAKingHitByRock : public ScriptedAction {
    ZV_COMPONENT(SAKingHitByRock)
public:
    Ref<SceneObject> rockParentGO;
    Vec3 localRotationOnHit{0, 0, 0};
    Vec3 localPositionOnHit{0, 0, 0};
    Character::Anim animOnHit = Character::Anim::Knock_Back;

    Sequence RunScriptedAction(Ref<Character> inCharacter) override;

    static void DescribeFields(FieldTable<SAKingHitByRock>& t);
};

}  // namespace zv
