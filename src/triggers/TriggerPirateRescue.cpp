/*
 * Plays a boat rescue as one sequence: a far glide, a jump to a close course at a new scale, a
 * second glide, then the gang plank's move, ended by a tap and a camera shake. Trigger starts
 * Rescue, which waits for each Glide to finish before its next step. The running flag spans the
 * whole sequence and turns further calls away until it ends.
 */
#include "triggers/TriggerPirateRescue.h"

#include "platform/data/Fields.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "triggers/DoorFeedback.h"
#include "triggers/MovingCar.h"

namespace zv {

namespace {

// A list that is too short gives null instead of a read past its end, and the callers skip a
// placement whose mark is missing.
SceneObject* RescueMark(const std::vector<Ref<SceneObject>>& points, size_t i) {
    return i < points.size() ? points[i].Get() : nullptr;
}

}  // namespace

void TriggerPirateRescue::DescribeFields(FieldTable<TriggerPirateRescue>& t) {
    t.Inherit<Triggerable>();
    t.Add("pirateRescue", &TriggerPirateRescue::pirateRescue)
        .Add("boat", &TriggerPirateRescue::boat)
        .Add("offscreenMoveTime", &TriggerPirateRescue::offscreenMoveTime)
        .Add("moveOffScreen", &TriggerPirateRescue::moveOffScreen)
        .Add("distanceScale", &TriggerPirateRescue::distanceScale)
        .Add("onScreenMoveTime", &TriggerPirateRescue::onScreenMoveTime)
        .Add("moveOnScreen", &TriggerPirateRescue::moveOnScreen)
        .Add("closeScale", &TriggerPirateRescue::closeScale)
        .Add("gangPlankTime", &TriggerPirateRescue::gangPlankTime)
        .Add("gangPlank", &TriggerPirateRescue::gangPlank)
        .Add("moveGangPlank", &TriggerPirateRescue::moveGangPlank)
        .Add("gangPlankRotationCurve", &TriggerPirateRescue::gangPlankRotationCurve);
}

void TriggerPirateRescue::Trigger() {
    // One crossing at a time: a second one would drive the same boat from two places.
    if (running) return;
    running = true;
    StartSequence(Rescue());
}

Sequence TriggerPirateRescue::Glide(Ref<SceneObject> from, Ref<SceneObject> to, float seconds) {
    for (float elapsed = 0; elapsed < seconds;) {
        co_await Wait::NextFrame();
        elapsed += Time::DeltaTime();
        // Looked up again after each wait, since the boat may have gone in the meantime.
        MovingCar* car = boat.Get();
        if (car && from && to)
            car->Owner()->SetPosition(math::Lerp(from->Position(), to->Position(), elapsed / seconds));
    }
    // Frame times seldom add up to exactly `seconds`, so the boat is put on the end point here.
    // With zero seconds the loop never runs and this alone moves it.
    MovingCar* car = boat.Get();
    if (car && to) car->Owner()->SetPosition(to->Position());
}

Sequence TriggerPirateRescue::Rescue() {
    co_await Glide(RescueMark(moveOffScreen, 0), RescueMark(moveOffScreen, 1), offscreenMoveTime);
    if (MovingCar* car = boat.Get()) {
        car->Owner()->SetLocalScale(closeScale);
        if (SceneObject* first = RescueMark(moveOnScreen, 0))
            car->Owner()->SetPositionAndRotation(first->Position(), first->Rotation());
    }
    co_await Glide(RescueMark(moveOnScreen, 0), RescueMark(moveOnScreen, 1), onScreenMoveTime);
    SceneObject* from = RescueMark(moveGangPlank, 0);
    SceneObject* to = RescueMark(moveGangPlank, 1);
    for (float elapsed = 0; elapsed < gangPlankTime;) {
        co_await Wait::NextFrame();
        elapsed += Time::DeltaTime();
        // The last frame can overrun: 2.1 s out of 2 s gives 1.05, held at 1. Position follows t
        // directly, while rotation follows the curve's value at t.
        const float t = math::Clamp01(elapsed / gangPlankTime);
        if (gangPlank && from && to)
            gangPlank->SetPositionAndRotation(
                math::Lerp(from->Position(), to->Position(), t),
                math::Slerp(from->Rotation(), to->Rotation(), gangPlankRotationCurve.Evaluate(t)));
    }
    if (gangPlank && to) gangPlank->SetPositionAndRotation(to->Position(), to->Rotation());
    DoorFeedback::HeavyTap();
    DoorFeedback::ShakeActiveCamera(0.25f);
    // Cleared only once the plank is down, so a trigger during either glide is ignored.
    running = false;
}

}  // namespace zv
