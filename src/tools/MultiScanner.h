/*
 * Declares a scanner skin that replaces the screen level with a colour blend and turns two groups
 * of objects in opposite directions.
 */
#pragma once

#include "tools/Scanner.h"

namespace zv {

class ParticleSystem;

// Orbiting charms around a colour screen, with sparkles while it is on.
class MultiScanner : public Scanner {
    ZV_COMPONENT(MultiScanner)
public:
    // Degrees per second before timerModifier, which Update sets anew each frame the screen is on.
    float orbitSpeed = 8;
    std::vector<Ref<SceneObject>> clockwiseGOs;
    std::vector<Ref<SceneObject>> anticlockwiseGOs;
    Ref<ParticleSystem> playParticles;
    Color offScreenColor = Color::Black();
    Color onScreenColor = Color::White();
    float timerModifier = 1;

    void Update() override;
    void OnScannerControl(bool scannerOn, Vec3 worldPos) override;
    void OnJammed(bool jammed) override;
    void DemoScreen(bool on) override;
    void ClearScreen(float lerp) override;

    static void DescribeFields(FieldTable<MultiScanner>& t);
};

}  // namespace zv
