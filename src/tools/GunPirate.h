#pragma once

#include "tools/GunLazer.h"

namespace zv {

// The pirate gun: a beam from its barrel and a kraken rising at the target.
class GunPirate : public GunLazer {
    ZV_COMPONENT(GunPirate)
public:
    static constexpr float kTrackTime = 1;

    Vec3 barrelOffset3d{0, 0, 0};
    AssetRef<TemplateAsset> krakenGO;
    double trackTargetTime = 0;

    void StartShooting(Character* targetPerson) override;
    void StartShooting(ShootableObject* targetObject) override;
    void StartShooting(Vec3 position) override;
    Sequence TrackTarget() override;

    static void DescribeFields(FieldTable<GunPirate>& t);

protected:
    void OnZapBegin(Character& target, ZapPose& pose) override;
    void OnJolt(Character& target, ZapPose& pose, int jolt, bool showInside) override;
    Vec3 BeamMuzzle() const override { return barrelOffset3d; }
    void KeepTracking(float seconds);
};

}  // namespace zv
