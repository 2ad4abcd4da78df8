#pragma once

#include "scripted_actions/ScriptedAction.h"

namespace zv {

// Keeps the character on a moving object at an offset. It holds its chain until `interrupt` is set (or the
// character goes away); while the object is missing the character stays where it is.
class SAFollowObject : public ScriptedAction {
    ZV_COMPONENT(SAFollowObject)
public:
    bool interrupt = false;
    Ref<SceneObject> followObject;
    Vec3 manualOffset{0, 0, 0};
    Vec3 manualEulerOffset{0, 0, 0};

    void Interrupt(bool value) { interrupt = value; }
    Sequence RunScriptedAction(Ref<Character> inCharacter) override;

    static void DescribeFields(FieldTable<SAFollowObject>& t);
};

}  // namespace zv
