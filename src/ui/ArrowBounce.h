#pragma once

#include "platform/animation/AnimationCurve.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace zv {

// A pointer that hops between its resting place and a raised one, squashing as it goes, on a loop of
// `bounceTime` seconds.
class ArrowBounce : public Component {
    ZV_COMPONENT(ArrowBounce)
public:
    float bounceTime = 1;
    Vec3 bounceHeight{0, 30, 0};
    AnimationCurve bounceCurve = AnimationCurve::Linear(0, 0, 1, 1);
    AnimationCurve xScaleCurve = AnimationCurve::Constant(0, 1, 1);
    AnimationCurve yScaleCurve = AnimationCurve::Constant(0, 1, 1);
    // Run-time.
    Vec3 startLocalPos{0, 0, 0};
    Vec3 jumpLocalPos{0, 0, 0};
    float samplePos = 0;

    void Start() override;
    void Update() override;

    static void DescribeFields(FieldTable<ArrowBounce>& t);

private:
    // On the interface the rectangle's anchored position places the element, not the local position.
    Vec3 Position() const;
    void Place(const Vec3& position);
};

}  // namespace zv
