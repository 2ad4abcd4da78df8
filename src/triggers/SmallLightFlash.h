#pragma once

#include "platform/data/Asset.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace zv {

class Material;
class MeshRenderer;

// A small lamp that blinks at random intervals; a scanner lamp blinks only while the scanner is out.
class SmallLightFlash : public Component {
    ZV_COMPONENT(SmallLightFlash)
public:
    bool scanner = false;
    AssetRef<Material> lightOffMat;
    AssetRef<Material> lightOnMat;
    // Seconds between changes, from x to y.
    Vec2 timeRange{0.5f, 1.5f};
    Ref<MeshRenderer> mRend;
    // Run-time.
    bool scannerOn = true;
    double nextFlash = 0;
    bool flashOn = false;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    static void DescribeFields(FieldTable<SmallLightFlash>& t);

private:
    void OnScannerControl(bool on, Vec3 worldPos);
    void Show(bool on);
    bool listening = false;
};

}  // namespace zv
