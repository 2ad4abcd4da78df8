#pragma once

#include "platform/animation/AnimationCurve.h"
#include "platform/data/Asset.h"
#include "platform/data/TemplateAsset.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "session/Triggerable.h"

#include <vector>

namespace zv {

class ParticleSystem;

// A creature that squeezes out eggs in a cycle while triggered: squash, lay, spring back, rest. The
// splash is heard and seen only in its own section.
class LayEgg : public Triggerable {
    ZV_COMPONENT(LayEgg)
public:
    std::vector<Ref<ParticleSystem>> parts;
    int mySection = 0;
    float layTime = 0.9f;
    float resetTime = 0.6f;
    float layDelay = 0.25f;
    float resetDelay = 2;
    Vec3 upScale{1.42f, 0.7f, 1.42f};
    Vec3 downScale{1, 1.14f, 1};
    Vec3 waitScale{1.5f, 0.65f, 1.5f};
    AnimationCurve scaleCurveLay = AnimationCurve::Linear(0, 0, 1, 1);
    AnimationCurve scaleCurveReset = AnimationCurve::Linear(0, 0, 1, 1);
    Ref<SceneObject> eggLayerGO;
    Vec3 upLocalPos{0, -2.57f, 0};
    Vec3 downLocalPos{0, -4.16f, 0};
    AnimationCurve moveCurveLay = AnimationCurve::Linear(0, 0, 1, 1);
    AnimationCurve moveCurveReset = AnimationCurve::Linear(0, 0, 1, 1);
    AnimationCurve waitCurveReset = AnimationCurve::Linear(0, 0, 1, 1);
    AssetRef<TemplateAsset> eggCopy;
    Vec3 eggLayOffset{0, -4.812f, 0};
    // Run-time.
    bool laying = false;

    void Trigger() override;
    void ResetTrigger() override;

    Sequence LayEggs();

    static void DescribeFields(FieldTable<LayEgg>& t);

private:
    // The egg laid this cycle, waiting to be let go.
    SceneObject* LayOne();
    SequenceHandle cycle;
};

}  // namespace zv
