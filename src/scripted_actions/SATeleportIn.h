#pragma once

#include "scripted_actions/ScriptedAction.h"

namespace zv {

// The character appears at this action's object, out of a teleport effect if there is one.
class SATeleportIn : public ScriptedAction {
    ZV_COMPONENT(SATeleportIn)
public:
    static constexpr float kArriveSeconds = 1.2f;
    static constexpr float kSettleSeconds = 0.6f;

    Ref<SceneObject> teleportGO;
    bool useStartAnimAfterTeleport = false;

    Sequence RunScriptedAction(Ref<Character> inCharacter) override;

    static void DescribeFields(FieldTable<SATeleportIn>& t);
};

}  // namespace zv
