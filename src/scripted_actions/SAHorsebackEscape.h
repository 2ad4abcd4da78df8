#pragma once

#include "scripted_actions/ScriptedAction.h"

namespace zv {

// A puff of smoke, and the character is in the saddle of a horse that rides off by its own animation.
class SAHorsebackEscape : public ScriptedAction {
    ZV_COMPONENT(SAHorsebackEscape)
public:
    static constexpr float kShakeSeconds = 0.25f;

    Ref<SceneObject> smokeBomb;
    float smokeBombWait = 0.15f;
    Ref<SceneObject> horseGO;
    Ref<SceneObject> horseParent;
    Vec3 horseOffsetPos{0, 0, 0};
    Vec3 horseOffsetEuler{0, 0, 0};

    Sequence RunScriptedAction(Ref<Character> inCharacter) override;

    static void DescribeFields(FieldTable<SAHorsebackEscape>& t);
};

}  // namespace zv
