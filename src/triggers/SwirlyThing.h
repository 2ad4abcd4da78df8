#pragma once

#include "platform/animation/AnimationCurve.h"
#include "platform/data/ReadContext.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sequence.h"
#include "session/Triggerable.h"

#include <vector>

namespace zv {

// A swirl of debris round a point that, on reset, flies back together into the pieces' final poses.
class SwirlyThing : public Triggerable {
    ZV_COMPONENT(SwirlyThing)
public:
    static constexpr float kFirstShakeSeconds = 1;
    static constexpr float kShakeGapSeconds = 4;
    static constexpr float kSecondShakeSeconds = 5;

    Vec3 swirlyRotateDir{0, 0, 1};
    float swirlyRotateSpeed = 22.5f;
    std::vector<Ref<SceneObject>> swirlyGOs;
    // The rest are one entry per swirling object.
    std::vector<Ref<SceneObject>> swirlyFixGO;
    std::vector<float> swirlyRotationModifier;
    std::vector<Vec3> swirlyLocalRotation;
    std::vector<float> fixDelay;
    std::vector<float> fixLerpTime;
    AnimationCurve fixPosCurve = AnimationCurve::Linear(0, 0, 1, 1);
    AnimationCurve fixRotCurve = AnimationCurve::Linear(0, 0, 1, 1);
    // Run-time.
    bool swirlyStarted = false;
    bool fixSwirly = false;

    void Trigger() override;
    void ResetTrigger() override;

    // Objects that have reached their fix pose.
    int FixedCount() const { return fixed; }

    void CheckLoaded(ReadContext& ctx) const;
    static void DescribeFields(FieldTable<SwirlyThing>& t);

private:
    Sequence Swirl();
    Sequence Reassemble();
    Sequence Fix(size_t i);
    int fixed = 0;
};

}  // namespace zv
