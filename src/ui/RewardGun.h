#pragma once

#include "platform/engine/Sequence.h"
#include "ui/Reward.h"

namespace zv {

class Gun;

// A gun skin's display model: while previewed it swings round to face its target dummy and fires at it every
// few seconds; when the preview ends it returns to its spin pose and spins.
class RewardGun : public Reward {
    ZV_COMPONENT(RewardGun)
public:
    static constexpr float kTurnTime = 1;
    static constexpr float kShotInterval = 3;

    bool firePowerDemo = false;
    Vec3 firePowerDemoPos{-0.35f, 0, 0};
    Vec3 firePowerDemoRot{0, 245, 0};
    Vec3 victoryDemoPos{-0.4f, 0.4f, 0.1f};
    Vec3 victoryDemoRot{-16.073f, 158.139f, 0};
    Vec3 victoryRotationPosition{0, 0, 0};
    float waitBetweenShooting = 3;  // not read: the interval is kShotInterval
    Ref<Gun> gunScript;

    void Start() override;
    void Preview(bool preview) override;
    bool Demonstrating() const { return demo.IsRunning(); }
    // Where the dummy goes back to before each preview (the display gives it the stand's rest pose).
    void SetDummyRest(const Vec3& position, const Quat& rotation, const Vec3& scale);

    static void DescribeFields(FieldTable<RewardGun>& t);

private:
    void FindGun();
    void ResetDummy();
    Sequence FirePowerDemo();

    SequenceHandle demo;
    bool dummyRestSet = false;
    Vec3 dummyRestPosition{0, 0, 0};
    Quat dummyRestRotation{1, 0, 0, 0};
    Vec3 dummyRestScale{1, 1, 1};
    bool unsafeDummyReported = false;
};

}  // namespace zv
