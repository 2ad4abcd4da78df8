#pragma once

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "session/Triggerable.h"

#include <vector>

namespace zv {

class Rigidbody;

// Blows pieces apart from a point: each body falls free, pushed and spun along the line from the point to
// where it stood when this trigger first ran. A reset freezes the pieces where they are.
class TriggerExplodeBodies : public Triggerable {
    ZV_COMPONENT(TriggerExplodeBodies)
public:
    float forceStrength = 10;
    float torqueStrength = 6;
    std::vector<Ref<Rigidbody>> rigidbodies;
    Vec3 explodeFrom{0, 0, 0};
    // Run-time: one unit direction per body.
    std::vector<Vec3> explodeDirection;
    float screenShakeTime = 0.25f;

    void Start() override;
    void Trigger() override;
    void ResetTrigger() override;

    static void DescribeFields(FieldTable<TriggerExplodeBodies>& t);

private:
    void TakeDirections();
};

}  // namespace zv
