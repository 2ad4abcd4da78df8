/*
 * Drives a scanner whose window is drawn by a moving trail. Update spins the orbiting trails and
 * decides each frame whether the stencil and colour trails emit, while the base class handles
 * position, probing and the fade. ScreenOnOff replaces the base's jammed branch to show a colour
 * of its own.
 */
#include "tools/MiddleAgeScanner.h"

#include "platform/data/Fields.h"
#include "platform/engine/Time.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TrailRenderer.h"

namespace zv {

void MiddleAgeScanner::DescribeFields(FieldTable<MiddleAgeScanner>& t) {
    t.Inherit<Scanner>()
        .Add("orbitingTrailsSpinners", &MiddleAgeScanner::orbitingTrailsSpinners)
        .Add("orbitingTrailSpinnerVectors", &MiddleAgeScanner::orbitingTrailSpinnerVectors)
        .Add("orbitingTrails", &MiddleAgeScanner::orbitingTrails)
        .Add("stencilTrail", &MiddleAgeScanner::stencilTrail)
        .Add("stencilColorTrail", &MiddleAgeScanner::stencilColorTrail)
        .Add("minLength", &MiddleAgeScanner::minLength)
        .Add("jammedScreenColor", &MiddleAgeScanner::jammedScreenColor);
}

void MiddleAgeScanner::SetOrbitingTrails(bool emit) {
    for (auto& trail : orbitingTrails)
        if (trail) trail->emitting = emit;
}

void MiddleAgeScanner::Update() {
    // The base goes first because it refreshes timerModifier, which scales the spin below. A
    // negative value turns the spinners backwards.
    Scanner::Update();
    if (!screenOn) return;
    const float dt = Time::DeltaTime();
    for (size_t i = 0; i < std::min(orbitingTrailsSpinners.size(), orbitingTrailSpinnerVectors.size()); ++i)
        if (orbitingTrailsSpinners[i])
            orbitingTrailsSpinners[i]->Rotate(orbitingTrailSpinnerVectors[i] * dt * timerModifier);
    if (Jammed()) {
        if (stencilTrail) stencilTrail->emitting = false;
        if (stencilColorTrail) stencilColorTrail->emitting = false;
        return;
    }
    if (stencilTrail) stencilTrail->emitting = true;
    // The colour trail waits until the stencil trail is longer than minLength, 0.1 by default, and
    // stays off if there is no stencil trail.
    if (stencilColorTrail) stencilColorTrail->emitting = stencilTrail && stencilTrail->Length() > minLength;
}

void MiddleAgeScanner::OnScannerControl(bool scannerOn, Vec3 worldPos) {
    // Must come before the base call, which sets screenOn to scannerOn; after it the two would be
    // equal and the change would be missed.
    if (!demoMode && scannerOn != screenOn) SetOrbitingTrails(scannerOn);
    Scanner::OnScannerControl(scannerOn, worldPos);
}

void MiddleAgeScanner::DemoScreen(bool on) {
    SetOrbitingTrails(true);
    Scanner::DemoScreen(on);
}

Sequence MiddleAgeScanner::ScreenOnOff() {
    screenChanging = true;
    if (Jammed()) {
        SetJammedIndicators(screenOn);
        ScannerLoopSFX(screenOn);
        // Both ends of the blend are the same colour, so the level does not affect it. A level of
        // 1 also opens the window and sets screenLevel to 1, so the next two lines must follow to
        // close it and put the level back to 0.
        SetScreenColor(jammedScreenColor, jammedScreenColor, 1);
        SetWindowOpen(false);
        screenLevel = 0;
        screenChanging = false;
        co_return;
    }
    co_await FadeLoop(true);
}

}  // namespace zv
