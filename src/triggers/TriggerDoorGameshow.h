#pragma once

#include "platform/animation/AnimationCurve.h"
#include "platform/engine/Math.h"
#include "triggers/DoorTrigger.h"

namespace zv {

// A sliding panel: moves by a world offset from where it stood.
class TriggerDoorGameshow : public DoorTrigger {
    ZV_COMPONENT(TriggerDoorGameshow)
public:
    float openTime = 0.5f;
    AnimationCurve openCurve;  // not read: the panel slides linearly
    Vec3 openPosition{0, -2.5f, 0};
    bool playSFX = true;
    bool playHaptic = true;
    // Run-time.
    Vec3 openWorldPos{0, 0, 0};
    Vec3 closedWorldPos{0, 0, 0};

    static void DescribeFields(FieldTable<TriggerDoorGameshow>& t);

protected:
    float FullTime() const override { return openTime; }
    void Pose(float t) override;
    void RecordPose() override;
    void OpenFeedback(bool closedAndStill) override;
};

}  // namespace zv
