#pragma once

#include "platform/animation/AnimationCurve.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Sequence.h"

namespace zv {

// Shakes for ever about its parent's origin: a new random offset every shakesDelay, eased along the curve.
class ShakeObject : public Component {
    ZV_COMPONENT(ShakeObject)
public:
    Vec3 shakeStrength{0.1f, 0.1f, 0.1f};
    float shakesDelay = 0.025f;
    AnimationCurve shakeCurve = AnimationCurve::Linear(0, 1, 1, 0);

    void Start() override { StartSequence(Shake()); }

    static void DescribeFields(FieldTable<ShakeObject>& t);

private:
    Sequence Shake();
};

}  // namespace zv
