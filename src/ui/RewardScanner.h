#pragma once

#include "platform/animation/AnimationCurve.h"
#include "ui/Reward.h"

namespace zv {

class Camera;
class Scanner;

// A scanner skin's display model: with its screen on it sweeps from side to side along its curve, and it
// always turns its body to the overlay camera.
class RewardScanner : public Reward {
    ZV_COMPONENT(RewardScanner)
public:
    static constexpr float kReturnSpeed = 2;

    Ref<Scanner> scannerScript;
    Vec3 startOffsetMenu{0, 0.4f, 0};
    Vec3 startOffsetVictory{0, 0.4f, 0};
    Vec3 localScaleMenu{0.22f, 0.22f, 0.22f};
    Vec3 localScaleVictory{0.4f, 0.4f, 0.4f};
    float sideMoveLocalDistanceMenu = 1.8f;
    float sideMoveLocalDistanceVictory = 1.8f;
    AnimationCurve demoMoveCurve = AnimationCurve::Linear(0, 0, 1, 1);
    float moveTotalTime = 7;

    // Run-time working copies for the stand it is on.
    Vec3 startOffset{0, 0, 0};
    Vec3 localScale{1, 1, 1};
    float sideMoveLocalDistance = 0;
    float moveTimer = 0;
    // Set by the display: what the body turns to.
    Ref<Camera> viewCamera;

    void Start() override;
    void Update() override;
    void InitReward(bool victory) override;
    void Preview(bool preview) override;

    static void DescribeFields(FieldTable<RewardScanner>& t);

private:
    SceneObject* Body() const;
    void FaceCamera();
};

}  // namespace zv
