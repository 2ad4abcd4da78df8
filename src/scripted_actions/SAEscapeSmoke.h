#pragma once

#include "scripted_actions/ScriptedAction.h"

#include <vector>

namespace zv {

// A smoke bomb at the character's feet, then a sneak away along a route (optionally from another spot).
class SAEscapeSmoke : public ScriptedAction {
    ZV_COMPONENT(SAEscapeSmoke)
public:
    static constexpr float kSneakAfterSeconds = 0.25f;

    Ref<SceneObject> smokeBomb;
    Ref<SceneObject> sneakTeleport;
    std::vector<Ref<SceneObject>> sneakRoute;
    float sneakSpeed = 0.5f;
    float sneakRotation = 360;

    Sequence RunScriptedAction(Ref<Character> inCharacter) override;

    static void DescribeFields(FieldTable<SAEscapeSmoke>& t);
};

}  // namespace zv
