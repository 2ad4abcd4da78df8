#pragma once

#include "tools/Scanner.h"

namespace zv {

class TrailRenderer;

// The magic trail: the window is a trail the scanner leaves as it moves, with orbiting sparkle trails.
class MiddleAgeScanner : public Scanner {
    ZV_COMPONENT(MiddleAgeScanner)
public:
    std::vector<Ref<SceneObject>> orbitingTrailsSpinners;
    std::vector<Vec3> orbitingTrailSpinnerVectors;
    std::vector<Ref<TrailRenderer>> orbitingTrails;
    Ref<TrailRenderer> stencilTrail;
    Ref<TrailRenderer> stencilColorTrail;
    float minLength = 0.1f;
    Color jammedScreenColor{0.3f, 0, 0, 1};

    void Update() override;
    void OnScannerControl(bool scannerOn, Vec3 worldPos) override;
    void DemoScreen(bool on) override;
    Sequence ScreenOnOff() override;

    static void DescribeFields(FieldTable<MiddleAgeScanner>& t);

private:
    void SetOrbitingTrails(bool emit);
};

}  // namespace zv
