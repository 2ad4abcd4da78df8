#pragma once

#include "platform/animation/AnimationCurve.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sequence.h"

namespace zv {

// A flying saucer hovering over the campaign map, bobbing out of step with the others; it can be shot down.
class MapUFO : public Component {
    ZV_COMPONENT(MapUFO)
public:
    static constexpr float kDestroyDelay = 0.48f;

    float ufoScaleInTime = 0.5f;
    Ref<SceneObject> deathParticles;
    float wobbleHeight = 0.1f;
    float wobbleTime = 1;
    AnimationCurve wobbleCurve = AnimationCurve::Linear(0, 0, 1, 1);

    // Run-time.
    Vec3 ufoLocalScale{1, 1, 1};
    bool ufoScaling = false;
    Vec3 wobble0{0, 0, 0};
    Vec3 wobble1{0, 0, 0};
    float timer = 0;
    bool dead = false;

    void Start() override;
    void OnEnable() override;
    void Update() override;

    void ShootDownUFO(float wait);
    void Delete();

    static void DescribeFields(FieldTable<MapUFO>& t);

private:
    Sequence ScaleIn();
    Sequence ShootDown(float wait);
    bool started = false;
    bool scaleRecorded = false;
};

}  // namespace zv
