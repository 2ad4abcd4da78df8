#pragma once

#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sequence.h"

#include <vector>

namespace zv {

// A gun's storm cloud: grows, lets its lightning go, shrinks and removes its whole object.
class LightningCloud : public Component {
    ZV_COMPONENT(LightningCloud)
public:
    std::vector<Ref<SceneObject>> lightningParticleGOs;
    Ref<SceneObject> cloudGO;
    Vec3 cloudScale{0.3f, 0.3f, 0.3f};
    float cloudScaleTime = 0.25f;
    float zapTime = 1.2f;

    void Start() override { StartSequence(Storm()); }

    static void DescribeFields(FieldTable<LightningCloud>& t);

private:
    Sequence Storm();
    Sequence ScaleCloud(Vec3 from, Vec3 to);
};

}  // namespace zv
