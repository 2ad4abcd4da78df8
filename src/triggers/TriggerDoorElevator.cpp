/*
 * Slides several leaves together between two lists of local positions that run parallel to
 * `doors`. RecordPose builds the lists and Pose only reads them, so a leaf appended later stays
 * put until the poses are recorded again.
 */
#include "triggers/TriggerDoorElevator.h"

#include "platform/data/Fields.h"
#include "platform/engine/SceneObject.h"
#include "triggers/DoorFeedback.h"

namespace zv {

void TriggerDoorElevator::DescribeFields(FieldTable<TriggerDoorElevator>& t) {
    t.Inherit<Triggerable>();
    t.Add("openTime", &TriggerDoorElevator::openTime)
        .Add("openCurve", &TriggerDoorElevator::openCurve)
        .Add("playSFX", &TriggerDoorElevator::playSFX)
        .Add("doors", &TriggerDoorElevator::doors)
        .Add("openPosition", &TriggerDoorElevator::openPosition);
}

void TriggerDoorElevator::RecordPose() {
    closeLocalPosition.clear();
    openLocalPosition.clear();
    for (size_t i = 0; i < doors.size(); ++i) {
        // An empty slot still gets an entry, which keeps the lists' indices in step with `doors`.
        const Vec3 closed = doors[i] ? doors[i]->LocalPosition() : Vec3(0);
        closeLocalPosition.push_back(closed);
        // With three leaves and the two default open positions, leaf 2 gets its closed position
        // for both ends.
        openLocalPosition.push_back(i < openPosition.size() ? openPosition[i] : closed);
    }
}

void TriggerDoorElevator::Pose(float t) {
    // Clamped so that a curve running outside 0 to 1 can't carry a leaf past either end.
    const float k = math::Clamp01(openCurve.Evaluate(t));
    for (size_t i = 0; i < doors.size() && i < closeLocalPosition.size(); ++i)
        if (doors[i]) doors[i]->SetLocalPosition(math::Lerp(closeLocalPosition[i], openLocalPosition[i], k));
}

void TriggerDoorElevator::OpenFeedback(bool closedAndStill) {
    if (!closedAndStill) return;
    if (playSFX) DoorFeedback::Play(DoorFeedback::Clip::DoorOpen);
    DoorFeedback::LightTap();
}

}  // namespace zv
