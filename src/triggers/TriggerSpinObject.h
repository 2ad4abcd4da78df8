#pragma once

#include "platform/data/EnumNames.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "session/Triggerable.h"

namespace zv {

// Spins an object about a pivot fixed in its own frame until reset, then may set a final rotation.
class TriggerSpinObject : public Triggerable {
    ZV_COMPONENT(TriggerSpinObject)
public:
    enum class Space { World = 0, Self = 1 };

    Ref<SceneObject> spinObject;
    // In the object's rotation, from its position.
    Vec3 rotatePoint{0, 1.8f, 0};
    Vec3 rotateAxis{0, 0, 1};
    float rotateSpeed = 1440;
    bool setFinalRotation = false;
    Vec3 finalRotation{0, 0, 0};  // degrees
    // Own space sets the local rotation and zeroes the local position; world sets the world rotation.
    Space finalRotationSpace = Space::World;
    Space spinSpace = Space::World;  // level data carries it; nothing reads it
    // Run-time.
    bool spinning = false;

    void Trigger() override;
    void ResetTrigger() override { spinning = false; }

    static void DescribeFields(FieldTable<TriggerSpinObject>& t);

private:
    Sequence Spin();
    SequenceHandle running;
};

}  // namespace zv

ZV_ENUM_NAMES(zv::TriggerSpinObject::Space, "World", "Self");
