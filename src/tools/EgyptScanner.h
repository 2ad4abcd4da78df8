#pragma once

#include "tools/Scanner.h"

namespace zv {

class RectTransform;

// The eye: a colour screen on blend-shaped lids that blink, widen and glance. Widening moves the collection
// ring and blends the probes from the narrow set to the wide one.
class EgyptScanner : public Scanner {
    ZV_COMPONENT(EgyptScanner)
public:
    static constexpr int kWiden = 0;
    static constexpr int kClosed = 1;
    static constexpr int kLookOne = 2;
    static constexpr int kLookOther = 3;

    std::vector<Ref<SkinnedMeshRenderer>> blendRenderers;
    Vec2 eyeLookRange{1, 1.5f};
    float eyeLookTime = 0;
    Vec2 eyeNarrowRange{3, 9};
    Vec2 eyeWideRange{2, 6};
    float eyeResizeTime = 0;
    Ref<RectTransform> collectionRect;
    Vec3 collectionPosition{1.03f, 3.73f, 0};
    Vec3 collectionOpenPosition{1.03f, 4.72f, 0};
    std::vector<Vec3> downRaycastOffset;
    std::vector<float> downRaycastRadius;
    std::vector<Vec3> upRaycastOffset;
    std::vector<float> upRaycastRadius;
    float eyeLookSpeed = 500;
    float eyeLookFrameSpeed = 0;
    float eyeWidenSpeed = 1000;
    float eyeWidenFrameSpeed = 0;
    int eyeWidenTarget = 0;
    int eyeLookTarget = 0;
    float UpDownblendLerp = 0;

    void Update() override;
    void OnScannerControl(bool scannerOn, Vec3 worldPos) override;
    Sequence ScreenOnOff() override;
    void ClearScreen(float lerp) override;

    static void DescribeFields(FieldTable<EgyptScanner>& t);

private:
    float Weight(int shape) const;
    void SetWeight(int shape, float weight);
    void BlendProbes();
    void PlaceCollectionRect(const Vec3& localPosition);
    bool probeSetsReported = false;
};

}  // namespace zv
