#pragma once

#include "scripted_actions/ScriptedAction.h"

namespace zv {

// Laughs (or, for the boss in a bad mood, scowls), bursts a teleport effect and vanishes where it stands.
class SAEscapeTeleport : public ScriptedAction {
    ZV_COMPONENT(SAEscapeTeleport)
public:
    static constexpr float kVanishSeconds = 1.2f;

    Ref<SceneObject> teleportObject;

    Sequence RunScriptedAction(Ref<Character> inCharacter) override;

    static void DescribeFields(FieldTable<SAEscapeTeleport>& t);
};

}  // namespace zv
