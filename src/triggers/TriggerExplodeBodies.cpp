/*
 * Hands a set of bodies over to physics and pushes each away from a point. TakeDirections stores
 * one direction per slot of `rigidbodies`, and Trigger reads them by the same index. They are
 * retaken only when the two sizes differ, so a trigger after a reset pushes the pieces along their
 * first directions, wherever they have come to rest.
 */
#include "triggers/TriggerExplodeBodies.h"

#include "platform/data/Fields.h"
#include "platform/physics/Rigidbody.h"
#include "player/CameraControl.h"
#include "session/GameSession.h"
#include "session/Level.h"

namespace zv {

void TriggerExplodeBodies::DescribeFields(FieldTable<TriggerExplodeBodies>& t) {
    t.Inherit<Triggerable>();
    t.Add("forceStrength", &TriggerExplodeBodies::forceStrength)
        .Add("torqueStrength", &TriggerExplodeBodies::torqueStrength)
        .Add("rigidbodies", &TriggerExplodeBodies::rigidbodies)
        .Add("explodeFrom", &TriggerExplodeBodies::explodeFrom)
        .Add("screenShakeTime", &TriggerExplodeBodies::screenShakeTime);
}

void TriggerExplodeBodies::Start() { TakeDirections(); }

void TriggerExplodeBodies::TakeDirections() {
    explodeDirection.clear();
    for (const Ref<Rigidbody>& body : rigidbodies) {
        // An empty slot gives a zero vector and so ends up with the upward direction; Trigger
        // skips it, but the entry keeps the indices aligned.
        Vec3 away = body ? body->Owner()->Position() - explodeFrom : Vec3(0.0f);
        // With the point at the origin, a body at (3, 0, 4) has length 5 and direction (0.6, 0,
        // 0.8).
        const float length = glm::length(away);
        // A piece sitting on the point itself has no way out of it: it goes straight up.
        explodeDirection.push_back(length > 1e-6f ? away / length : Axis::Up);
    }
}

void TriggerExplodeBodies::Trigger() {
    // Fired before it first ran (a section's start triggers): the directions are taken now.
    if (explodeDirection.size() != rigidbodies.size()) TakeDirections();
    if (screenShakeTime > 0)
        if (Level* level = GameSession::Current().level.Get())
            if (CameraControl* camera = level->levelCamera.Get()) camera->CameraShake(screenShakeTime);
    for (size_t i = 0; i < rigidbodies.size(); ++i) {
        Rigidbody* body = rigidbodies[i].Get();
        if (!body) continue;
        // Has to come before the impulses, as forces don't move a kinematic body.
        body->SetIsKinematic(false);
        body->SetUseGravity(true);
        body->AddForce(forceStrength * explodeDirection[i], ForceMode::Impulse);
        // The torque's axis is the push direction itself, so the spin is about the line of flight.
        body->AddTorque(torqueStrength * explodeDirection[i], ForceMode::Impulse);
    }
}

void TriggerExplodeBodies::ResetTrigger() {
    for (const Ref<Rigidbody>& body : rigidbodies) {
        if (!body) continue;
        body->SetIsKinematic(true);
        body->SetUseGravity(false);
    }
}

}  // namespace zv
