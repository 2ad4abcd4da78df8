#pragma once

#include "platform/animation/AnimationCurve.h"
#include "platform/engine/Math.h"
#include "platform/engine/Sequence.h"
#include "session/Triggerable.h"

namespace zv {

// The plank walk: the player drops into the sea once, the screen washing over in the sea's colour.
class TriggerPlayerPlank : public Triggerable {
    ZV_COMPONENT(TriggerPlayerPlank)
public:
    float fallTime = 1;
    Vec3 fallPos{0, 0, 0};
    float splashTimeLerp = 0.85f;
    Color seaColor{0, 0.3f, 0.5f, 1};
    AnimationCurve xCurve = AnimationCurve::Linear(0, 0, 1, 1);
    AnimationCurve yCurve = AnimationCurve::Linear(0, 0, 1, 1);
    // Run-time; never cleared.
    bool falling = false;

    void Trigger() override;
    void ResetTrigger() override { Trigger(); }

    static void DescribeFields(FieldTable<TriggerPlayerPlank>& t);

private:
    Sequence Fall();
};

}  // namespace zv
