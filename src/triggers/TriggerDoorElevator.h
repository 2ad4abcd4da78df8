#pragma once

#include "platform/animation/AnimationCurve.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "triggers/DoorTrigger.h"

#include <vector>

namespace zv {

// Sliding leaves: each leaf slides from where it stood to its open local position.
class TriggerDoorElevator : public DoorTrigger {
    ZV_COMPONENT(TriggerDoorElevator)
public:
    float openTime = 0.5f;
    AnimationCurve openCurve = AnimationCurve::EaseInOut(0, 0, 1, 1);
    bool playSFX = true;
    std::vector<Ref<SceneObject>> doors;
    // By leaf; a leaf without an entry stays where it is.
    std::vector<Vec3> openPosition{{0.5f, 0, 0}, {-0.5f, 0, 0}};
    // Run-time.
    std::vector<Vec3> closeLocalPosition;
    std::vector<Vec3> openLocalPosition;

    static void DescribeFields(FieldTable<TriggerDoorElevator>& t);

protected:
    float FullTime() const override { return openTime; }
    void Pose(float t) override;
    void RecordPose() override;
    void OpenFeedback(bool closedAndStill) override;
};

}  // namespace zv
