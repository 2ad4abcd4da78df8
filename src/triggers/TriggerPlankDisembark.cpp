/*
 * Slides the owner object out to its end position, then tilts it between two rotations in time
 * with a ship's bob. Awake prepares the two rotations, Trigger starts Deploy once per reset, and
 * Deploy polls the triggered flag while rocking. A reset therefore takes effect at the rocking
 * loop and does not cut the slide short.
 */
#include "triggers/TriggerPlankDisembark.h"

#include "platform/data/Fields.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "triggers/MovingCar.h"

namespace zv {

void TriggerPlankDisembark::DescribeFields(FieldTable<TriggerPlankDisembark>& t) {
    t.Inherit<Triggerable>();
    t.Add("pirateShipMover", &TriggerPlankDisembark::pirateShipMover)
        .Add("extendSpeed", &TriggerPlankDisembark::extendSpeed)
        .Add("dropRotationSpeed", &TriggerPlankDisembark::dropRotationSpeed)
        .Add("deployPlankStartPos", &TriggerPlankDisembark::deployPlankStartPos)
        .Add("deployPlankEndPos", &TriggerPlankDisembark::deployPlankEndPos)
        .Add("bobTopEuler", &TriggerPlankDisembark::bobTopEuler)
        .Add("bobBotEuler", &TriggerPlankDisembark::bobBotEuler);
}

void TriggerPlankDisembark::Awake() {
    bobTopRot = math::Euler(bobTopEuler);
    bobBotRot = math::Euler(bobBotEuler);
}

void TriggerPlankDisembark::Trigger() {
    if (triggered) return;
    triggered = true;
    StartSequence(Deploy());
}

Sequence TriggerPlankDisembark::Deploy() {
    SceneObject* plank = Owner();
    // Each frame covers at most extendSpeed times the frame time: at speed 10 and 0.02 s, 0.2
    // units.
    while (!math::Arrived(plank->LocalPosition(), deployPlankEndPos)) {
        co_await Wait::NextFrame();
        plank->SetLocalPosition(
            math::MoveTowards(plank->LocalPosition(), deployPlankEndPos, extendSpeed * Time::DeltaTime()));
    }
    // Without a ship there is no bob to follow, so the plank stays as it slid out.
    if (!pirateShipMover) co_return;
    bool aligned = false;
    while (triggered) {
        co_await Wait::NextFrame();
        const MovingCar* ship = pirateShipMover.Get();
        if (!ship) co_return;
        const Quat wanted = math::Slerp(bobTopRot, bobBotRot, ship->bobEvaluation());
        // Until it first matches the bob, the plank turns at a limited speed to avoid a visible
        // snap. After that it copies the bob directly and cannot lag behind it.
        if (aligned) {
            plank->SetLocalRotation(wanted);
            continue;
        }
        plank->SetLocalRotation(
            math::RotateTowards(plank->LocalRotation(), wanted, dropRotationSpeed * Time::DeltaTime()));
        aligned = math::SameRotation(plank->LocalRotation(), wanted);
    }
}

}  // namespace zv
