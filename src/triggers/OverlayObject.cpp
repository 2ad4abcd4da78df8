#include "triggers/OverlayObject.h"

#include "platform/data/Fields.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"

namespace zv {

void OverlayObject::DescribeFields(FieldTable<OverlayObject>& t) {
    t.Add("fullScale", &OverlayObject::fullScale)
        .Add("scaleTime", &OverlayObject::scaleTime)
        .Add("disableCamera", &OverlayObject::disableCamera);
}

void OverlayObject::OnEnable() {
    scalingIn = true;
    time = 0;
    Owner()->SetLocalScale(Vec3(0));
    // Switching off ended any sequence under way, so a fresh one always starts here.
    scalingInProgress = true;
    StartSequence(Scale());
}

void OverlayObject::HideOverlayObject(bool) {
    scalingIn = false;
    if (scalingInProgress) return;
    scalingInProgress = true;
    time = scaleTime;
    StartSequence(Scale());
}

Sequence OverlayObject::Scale() {
    // One sequence at a time: a change of direction is taken up by the one running.
    for (;;) {
        co_await Wait::NextFrame();
        time += scalingIn ? Time::DeltaTime() : -Time::DeltaTime();
        time = math::Clamp(time, 0.0f, scaleTime);
        Owner()->SetLocalScale(
            math::Lerp(Vec3(0), fullScale, scaleTime > 0 ? time / scaleTime : (scalingIn ? 1.0f : 0.0f)));
        if (scalingIn && time >= scaleTime) break;
        if (!scalingIn && time <= 0) break;
    }
    scalingInProgress = false;
    if (!scalingIn && disableCamera) Owner()->SetActive(false);
}

}  // namespace zv
