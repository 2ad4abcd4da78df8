#pragma once

#include "platform/animation/AnimationCurve.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sequence.h"
#include "session/Triggerable.h"

#include <vector>

namespace zv {

class MovingCar;

// The rescue boat: it crosses far off, comes in close beside the player and lowers its gang plank.
class TriggerPirateRescue : public Triggerable {
    ZV_COMPONENT(TriggerPirateRescue)
public:
    Ref<SceneObject> pirateRescue;  // not set by code
    Ref<MovingCar> boat;
    float offscreenMoveTime = 2;
    std::vector<Ref<SceneObject>> moveOffScreen = std::vector<Ref<SceneObject>>(2);
    float distanceScale = 1;  // not read
    float onScreenMoveTime = 3;
    std::vector<Ref<SceneObject>> moveOnScreen = std::vector<Ref<SceneObject>>(2);
    Vec3 closeScale{1, 1, 1};
    float gangPlankTime = 2;
    Ref<SceneObject> gangPlank;
    std::vector<Ref<SceneObject>> moveGangPlank = std::vector<Ref<SceneObject>>(2);
    AnimationCurve gangPlankRotationCurve = AnimationCurve::Linear(0, 0, 1, 1);

    void Trigger() override;
    void ResetTrigger() override { Trigger(); }

    bool Running() const { return running; }

    static void DescribeFields(FieldTable<TriggerPirateRescue>& t);

private:
    Sequence Rescue();
    // Moves the boat linearly between two points (skipped for a missing one) over `seconds`.
    Sequence Glide(Ref<SceneObject> from, Ref<SceneObject> to, float seconds);
    bool running = false;
};

}  // namespace zv
