#pragma once

#include "platform/animation/AnimationCurve.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/ReadContext.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

#include <vector>

namespace zv {

class Light;

// A teleport beam: rings drop from above to their heights while a glow grows at the centre; the object
// switches itself off when it is over.
class TeleportEffect : public Component {
    ZV_COMPONENT(TeleportEffect)
public:
    std::vector<Ref<SceneObject>> teleportRings;
    // One per ring.
    std::vector<Vec3> ringHeights;
    Vec3 centerHeight{0, 1.5f, 0};
    Vec3 ringStart{0, 10, 0};
    float glowSmallScale = 0;  // not read
    Ref<SceneObject> teleportGlowObj;
    float teleportTime = 1.2f;
    Ref<Light> glowLight;
    AnimationCurve ringHeightOverTime = AnimationCurve::Linear(0, 0, 1, 1);
    AnimationCurve ringScaleCurvebyHeight = AnimationCurve::Linear(0, 1, 1, 1);
    AnimationCurve glowScaleCurveOverTime = AnimationCurve::Linear(0, 0, 1, 1);
    // Run-time.
    double startTime = 0;
    float lerp = 0;

    void OnEnable() override;
    void Update() override;

    void CheckLoaded(ReadContext& ctx) const;
    static void DescribeFields(FieldTable<TeleportEffect>& t);

private:
    Sequence SoundHalfWay();
};

}  // namespace zv
