#pragma once

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "session/Triggerable.h"

namespace zv {

// Turns an object (a barrier arm, a sign) to a set local rotation at a steady speed, and back to where it
// started on reset; a new call during the turn changes the target.
class TriggerRotate : public Triggerable {
    ZV_COMPONENT(TriggerRotate)
public:
    Ref<SceneObject> rotateGO;
    Vec3 triggerLocalEuler{0, 0, 0};
    float rotateSpeed = 360;
    // Run-time: its local rotation when first run, the rotation of triggerLocalEuler, the wanted end and
    // whether it is turning.
    Quat startRot{1, 0, 0, 0};
    Quat endRot{1, 0, 0, 0};
    bool trigger = false;
    bool rotating = false;

    void Start() override;
    void Update() override;
    void Trigger() override;
    void ResetTrigger() override;

    static void DescribeFields(FieldTable<TriggerRotate>& t);

private:
    void TakeRotations();
    bool taken = false;
};

}  // namespace zv
