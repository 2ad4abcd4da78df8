/*
 * Turns an object about an offset pivot every frame until the spinning flag is cleared, then
 * optionally sets a fixed rotation. Trigger starts Spin and keeps its handle, so that a restart
 * can stop the earlier sequence and only one drives the object.
 */
#include "triggers/TriggerSpinObject.h"

#include "platform/data/Fields.h"
#include "platform/engine/Time.h"

namespace zv {

void TriggerSpinObject::DescribeFields(FieldTable<TriggerSpinObject>& t) {
    t.Inherit<Triggerable>();
    t.Add("spinObject", &TriggerSpinObject::spinObject)
        .Add("rotatePoint", &TriggerSpinObject::rotatePoint)
        .Add("rotateAxis", &TriggerSpinObject::rotateAxis)
        .Add("rotateSpeed", &TriggerSpinObject::rotateSpeed)
        .Add("setFinalRotation", &TriggerSpinObject::setFinalRotation)
        .Add("finalRotation", &TriggerSpinObject::finalRotation)
        .Add("finalRotationSpace", &TriggerSpinObject::finalRotationSpace)
        .Add("spinSpace", &TriggerSpinObject::spinSpace);
}

void TriggerSpinObject::Trigger() {
    if (spinning) return;
    spinning = true;
    // A reset and a new trigger in one frame: the old spin has not yet seen the reset.
    StopSequence(running);
    running = StartSequence(Spin());
}

Sequence TriggerSpinObject::Spin() {
    const float axisLength = glm::length(rotateAxis);
    // Normalised because a rotation needs a unit axis. A near-zero axis cannot be divided by its
    // length, so forward is used instead.
    const Vec3 axis = axisLength > 1e-6f ? rotateAxis / axisLength : Axis::Forward;
    while (spinning) {
        co_await Wait::NextFrame();
        SceneObject* o = spinObject.Get();
        if (!spinning || !o) break;
        // For an unrotated object at the origin and a point of (0, 1.8, 0), the pivot is 1.8 up.
        // Half a turn about z moves the object to y 3.6, upside down, and the pivot computed from
        // there is again 1.8.
        const Vec3 pivot = o->Position() + o->Rotation() * rotatePoint;
        const Quat turn = math::AngleAxis(rotateSpeed * Time::DeltaTime(), axis);
        // The turn is applied on the left of the rotation, so the axis is a world axis and does
        // not tilt with the object.
        o->SetPositionAndRotation(pivot + turn * (o->Position() - pivot), turn * o->Rotation());
    }
    SceneObject* o = spinObject.Get();
    if (!setFinalRotation || !o) co_return;
    if (finalRotationSpace == Space::Self) {
        o->SetLocalRotation(math::Euler(finalRotation));
        o->SetLocalPosition(Vec3(0.0f));
    } else {
        o->SetRotation(math::Euler(finalRotation));
    }
}

}  // namespace zv
