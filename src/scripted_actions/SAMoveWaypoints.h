#pragma once

#include "scripted_actions/ScriptedAction.h"
#include "session/Waypoint.h"

#include <vector>

namespace zv {

// Walks the character along a route of waypoints in world space, facing where it walks (horizontally),
// firing each waypoint's interactions as it sets off towards it.
class SAMoveWaypoints : public ScriptedAction {
    ZV_COMPONENT(SAMoveWaypoints)
public:
    bool useStartAnimationAfterMove = false;
    bool matchFinalRotation = true;
    float rotationSpeed = 360;
    std::vector<Waypoint> moveWaypoints;
    Character::Anim movementAnim = Character::Anim::Movement;
    // Ends the walk at its next readiness check; set and cleared by the movement-interrupting trigger.
    bool interrupt = false;

    void Interrupt(bool value) { interrupt = value; }
    Sequence RunScriptedAction(Ref<Character> inCharacter) override;

    static void DescribeFields(FieldTable<SAMoveWaypoints>& t);

private:
    // Readiness that also gives up while `interrupt` is set.
    Sequence UntilReadyUninterrupted(Ref<Character> inCharacter, bool* ready);
};

}  // namespace zv
