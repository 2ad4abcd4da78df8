/*
 * Declares a component whose Trigger and Deploy share the triggered flag: setting it admits one
 * deployment, and clearing it ends the rocking.
 */
#pragma once

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sequence.h"
#include "session/Triggerable.h"

namespace zv {

class MovingCar;

// A ship's boarding plank: slides out, then rocks with the ship's bob until reset.
class TriggerPlankDisembark : public Triggerable {
    ZV_COMPONENT(TriggerPlankDisembark)
public:
    Ref<MovingCar> pirateShipMover;
    float extendSpeed = 10;
    float dropRotationSpeed = 360;
    Vec3 deployPlankStartPos{0, 0, 0};
    Vec3 deployPlankEndPos{0, 0, 0};
    // The two ends of the bob as Euler angles. Awake converts them to the quaternions below, which
    // are what Deploy reads, so a later change here does not reach the motion.
    Vec3 bobTopEuler{0, 0, 0};
    Vec3 bobBotEuler{0, 0, 0};
    // Run-time.
    Quat bobTopRot = math::Identity();
    Quat bobBotRot = math::Identity();
    bool triggered = false;

    void Awake() override;
    void Trigger() override;
    void ResetTrigger() override { triggered = false; }

    static void DescribeFields(FieldTable<TriggerPlankDisembark>& t);

private:
    Sequence Deploy();
};

}  // namespace zv
