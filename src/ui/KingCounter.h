#pragma once

#include "platform/animation/AnimationCurve.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace zv {

class ParticleSystem;

// The Zozez Evur's marker on the campaign map: it hops along the tile's path, rants at the end of it while
// more zones follow, or topples and bursts on the last one.
class KingCounter : public Component {
    ZV_COMPONENT(KingCounter)
public:
    static constexpr float kDeathSpin = -180;
    static constexpr float kDeathTime = 0.5f;
    static constexpr float kDestroyDelay = 0.48f;
    static constexpr float kArrivalDistance = 0.00001f;

    Ref<SceneObject> kingBody;
    float startPosSpeed = 2;
    float moveBounceTime = 0.3f;
    float moveBounceHeight = 0.1f;
    float rantBounceTime = 0.4f;
    float rantBounceHeight = 0.15f;
    float rantBounceRotation = 20;
    float rantLean = 7;
    float rantLateralDistance = 0.05f;
    AnimationCurve bounceCurve = AnimationCurve::Linear(0, 0, 1, 1);
    Ref<ParticleSystem> angryParticles;
    Ref<ParticleSystem> killParticles;
    Vec3 killPivot{0.05f, 0, 0};

    // Run-time.
    bool moving = false;
    bool ranting = false;
    bool dead = false;
    bool deathFinished = false;
    bool startPosReached = false;
    float timer = 0;
    float curveEvaluation = 0;
    float rantBounceCounter = 0;
    double nextParticles = 0;

    void Moving(bool value);
    void Ranting(bool value);
    void KillTheKing(bool value = true);

    void Update() override;

    static void DescribeFields(FieldTable<KingCounter>& t);

private:
    float deathTimer = 0;
};

}  // namespace zv
