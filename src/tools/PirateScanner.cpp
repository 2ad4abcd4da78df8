/*
 * Runs one particle system alongside the base scanner, whose fade and screen it leaves unchanged.
 * OnJammed reads screenOn after the base call, and an unset particle system is skipped throughout.
 */
#include "tools/PirateScanner.h"

#include "platform/data/Fields.h"
#include "platform/render/ParticleSystem.h"

namespace zv {

void PirateScanner::DescribeFields(FieldTable<PirateScanner>& t) {
    t.Inherit<Scanner>().Add("fireparticles", &PirateScanner::fireparticles);
}

void PirateScanner::OnScannerControl(bool scannerOn, Vec3 worldPos) {
    // Compared before the base call, because that call overwrites screenOn.
    if (!demoMode && scannerOn != screenOn && fireparticles) {
        if (Jammed() || !scannerOn)
            fireparticles->Stop();
        else
            fireparticles->Play();
    }
    Scanner::OnScannerControl(scannerOn, worldPos);
}

void PirateScanner::OnJammed(bool jammed) {
    Scanner::OnJammed(jammed);
    if (!fireparticles) return;
    if (screenOn)
        fireparticles->Play();
    else
        fireparticles->Stop();
}

void PirateScanner::DemoScreen(bool on) {
    if (on && fireparticles) fireparticles->Play();
    Scanner::DemoScreen(on);
}

}  // namespace zv
