#pragma once

#include "scripted_actions/ScriptedAction.h"

namespace zv {

// Detaches the character to the scene root, or puts it under another object; the world pose is kept.
class SAParent : public ScriptedAction {
    ZV_COMPONENT(SAParent)
public:
    bool unparent = false;
    Ref<SceneObject> parentGO;

    Sequence RunScriptedAction(Ref<Character> inCharacter) override;

    static void DescribeFields(FieldTable<SAParent>& t);
};

}  // namespace zv
