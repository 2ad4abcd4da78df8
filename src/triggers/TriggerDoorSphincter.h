#pragma once

#include "platform/animation/AnimationCurve.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "triggers/DoorTrigger.h"

#include <vector>

namespace zv {

// An iris: every leaf's local scale goes from the closed to the open scale.
class TriggerDoorSphincter : public DoorTrigger {
    ZV_COMPONENT(TriggerDoorSphincter)
public:
    float openTime = 0.5f;
    AnimationCurve openCurve;  // not read: the leaves scale linearly
    Vec3 closedScale{1, 1, 1};
    Vec3 openScale{0, 1, 1};
    std::vector<Ref<SceneObject>> doors;

    static void DescribeFields(FieldTable<TriggerDoorSphincter>& t);

protected:
    float FullTime() const override { return openTime; }
    void Pose(float t) override;
    void RecordPose() override {}
    void OpenFeedback(bool closedAndStill) override;
};

}  // namespace zv
