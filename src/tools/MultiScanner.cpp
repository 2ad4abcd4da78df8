/*
 * Adds orbiting objects, a particle system and a colour screen to the base scanner. Update moves
 * the orbiting objects while the screen is on, and the event overrides start or stop the particles
 * around the matching base call. The base fade reaches the screen colours through ClearScreen.
 */
#include "tools/MultiScanner.h"

#include "platform/data/Fields.h"
#include "platform/engine/Time.h"
#include "platform/render/ParticleSystem.h"

namespace zv {

void MultiScanner::DescribeFields(FieldTable<MultiScanner>& t) {
    t.Inherit<Scanner>()
        .Add("orbitSpeed", &MultiScanner::orbitSpeed)
        .Add("clockwiseGOs", &MultiScanner::clockwiseGOs)
        .Add("anticlockwiseGOs", &MultiScanner::anticlockwiseGOs)
        .Add("playParticles", &MultiScanner::playParticles)
        .Add("offScreenColor", &MultiScanner::offScreenColor)
        .Add("onScreenColor", &MultiScanner::onScreenColor);
}

void MultiScanner::Update() {
    if (!screenOn) return;
    timerModifier = TimerModifier(LevelJammedOrMissing());
    // At speed 8, modifier 1 and a 0.02 s frame this is 0.16 degrees. A negative modifier makes
    // both groups swap direction, and 0 halts them.
    const float degrees = orbitSpeed * timerModifier * Time::DeltaTime();
    const Vec3 centre = Owner()->Position();
    const Vec3 axis = Owner()->Forward();
    for (auto& go : clockwiseGOs)
        if (go) go->RotateAround(centre, axis, degrees);
    for (auto& go : anticlockwiseGOs)
        if (go) go->RotateAround(centre, axis, -degrees);
}

void MultiScanner::OnScannerControl(bool scannerOn, Vec3 worldPos) {
    // The comparison only works before the base call, which copies scannerOn into screenOn.
    if (!demoMode && scannerOn != screenOn && playParticles) {
        if (Jammed() || !scannerOn)
            playParticles->Stop();
        else
            playParticles->Play();
    }
    Scanner::OnScannerControl(scannerOn, worldPos);
}

void MultiScanner::OnJammed(bool jammed) {
    Scanner::OnJammed(jammed);
    if (!playParticles) return;
    if (screenOn)
        playParticles->Play();
    else
        playParticles->Stop();
}

void MultiScanner::DemoScreen(bool on) {
    if (on && playParticles) playParticles->Play();
    Scanner::DemoScreen(on);
}

void MultiScanner::ClearScreen(float lerp) { SetScreenColor(offScreenColor, onScreenColor, lerp); }

}  // namespace zv
