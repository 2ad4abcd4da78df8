/*
 * Waits once for readiness, then writes the target's pose plus an offset onto the character frame
 * after frame until the loop is told to stop.
 */
#include "scripted_actions/SAFollowObject.h"

#include "platform/data/Fields.h"

namespace zv {

void SAFollowObject::DescribeFields(FieldTable<SAFollowObject>& t) {
    t.Inherit<ScriptedAction>();
    t.Add("followObject", &SAFollowObject::followObject)
        .Add("manualOffset", &SAFollowObject::manualOffset)
        .Add("manualEulerOffset", &SAFollowObject::manualEulerOffset);
}

Sequence SAFollowObject::RunScriptedAction(Ref<Character> inCharacter) {
    bool ready = false;
    co_await UntilReady(inCharacter, &ready);
    // The interrupt is the one way a chain gets past a follower.
    while (ready && inCharacter && !interrupt) {
        // The offset is in the target's own axes: with the target turned 180 degrees about Y, an
        // offset of (0, 0, 1) puts the character at (0, 0, -1) from it in the world.
        if (const SceneObject* target = followObject.Get())
            inCharacter->Owner()->SetPositionAndRotation(target->Position() + target->Rotation() * manualOffset,
                                                         target->Rotation() * math::Euler(manualEulerOffset));
        co_await Wait::NextFrame();
    }
}

}  // namespace zv
