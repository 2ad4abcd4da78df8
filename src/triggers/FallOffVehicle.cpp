/*
 * Moves a character along waypoints after giving it and this object a new parent. Trigger starts
 * the Fall sequence, and the moving flag makes it ignore repeats until the route ends or a reset
 * clears the flag.
 */
#include "triggers/FallOffVehicle.h"

#include "platform/data/Fields.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "session/GameSession.h"

namespace zv {

void FallOffVehicle::DescribeFields(FieldTable<FallOffVehicle>& t) {
    t.Inherit<Triggerable>();
    t.Add("characterToMove", &FallOffVehicle::characterToMove)
        .Add("parentAfterFalling", &FallOffVehicle::parentAfterFalling)
        .Add("waypoints", &FallOffVehicle::waypoints)
        .Add("rotationSpeed", &FallOffVehicle::rotationSpeed)
        .Add("faceDirection", &FallOffVehicle::faceDirection);
}

void FallOffVehicle::Trigger() {
    if (moving) return;
    moving = true;
    // A reset does not end a fall under way; a new one takes the character over from it.
    StopSequence(fall);
    fall = StartSequence(Fall());
}

Sequence FallOffVehicle::Fall() {
    SceneObject* parent = parentAfterFalling.Get();
    Owner()->SetParent(parent, true);
    if (characterToMove) characterToMove->SetParent(parent, true);
    for (size_t i = 0; i < waypoints.size(); ++i) {
        // A waypoint's triggers fire before its delay and before the move towards it, not on
        // arrival.
        for (const InteractPlayer& interaction : waypoints[i].triggers) GameSession::Current().Interact(interaction);
        if (waypoints[i].moveDelay > 0) co_await Wait::Seconds(waypoints[i].moveDelay);
        for (;;) {
            // Looked up again each frame, since the character or node may go during the wait. That
            // ends this leg alone: later waypoints still fire their triggers.
            SceneObject* who = characterToMove.Get();
            const Waypoint& w = waypoints[i];
            if (!who || !w.node || math::Arrived(who->Position(), w.node->Position())) break;
            const float dt = Time::DeltaTime();
            if (faceDirection) {
                Vec3 to = w.node->Position() - who->Position();
                to.y = 0;
                // With the height removed, a target straight above or below leaves no direction to
                // face.
                if (glm::dot(to, to) > 1e-12f)
                    who->SetRotation(math::RotateTowards(who->Rotation(), math::LookRotation(to), rotationSpeed * dt));
            }
            who->SetPosition(math::MoveTowards(who->Position(), w.node->Position(), w.moveSpeed * dt));
            co_await Wait::NextFrame();
        }
    }
    // A fall stopped by Trigger does not get here, so it cannot clear the flag of its successor.
    moving = false;
}

}  // namespace zv
