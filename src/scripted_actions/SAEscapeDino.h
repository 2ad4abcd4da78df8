#pragma once

#include "scripted_actions/ScriptedAction.h"

namespace zv {

// A long-necked creature swings in, bites the character up and swings away with it, dropping an object.
class SAEscapeDino : public ScriptedAction {
    ZV_COMPONENT(SAEscapeDino)
public:
    static constexpr float kEndWaitSeconds = 2;

    Ref<SceneObject> dropObject;
    Ref<SceneObject> dinoGO;
    Ref<SceneObject> headGO;
    Ref<SceneObject> jawGO;
    Character::Anim beforeBiteAnim = Character::Anim::Stand_Laugh_Still;
    Character::FacialExpressions beforeBiteExpression = Character::FacialExpressions::Smug;
    Character::Anim afterBiteAnim = Character::Anim::Idle;
    bool talking = true;
    Vec3 dinoStartOffsetPos{-33.25f, 0, 0};
    Vec3 dinoStartOffsetEuler{0, 90, 0};
    Vec3 dinoStartOffsetScale{2, 2, 2};
    float dinoRotateTime = 2;
    float dinoMouthOpenPercent = 0.94f;
    Vec3 dinoEndOffsetEuler{53.5f, 90, 0};
    float dinoBiteTime = 0.5f;
    Vec3 headOpenEuler{0, 0, 49.7f};
    Vec3 headCloseEuler{0, 0, 35};
    Vec3 jawOpenEuler{0, 0, -110};
    Vec3 jawCloseEuler{0, 0, -82};
    float dropObjectPercent = 0.15f;
    float dropHeight = 10;

    Sequence RunScriptedAction(Ref<Character> inCharacter) override;

    static void DescribeFields(FieldTable<SAEscapeDino>& t);

private:
    // Head and jaw from closed (0) to open (1).
    void OpenMouth(float open) const;
};

}  // namespace zv
