/*
 * Declares a scanner skin that adds one particle system and overrides only the events that start
 * or stop it.
 */
#pragma once

#include "tools/Scanner.h"

namespace zv {

class ParticleSystem;

// A base screen framed by flames.
class PirateScanner : public Scanner {
    ZV_COMPONENT(PirateScanner)
public:
    Ref<ParticleSystem> fireparticles;

    void OnScannerControl(bool scannerOn, Vec3 worldPos) override;
    void OnJammed(bool jammed) override;
    void DemoScreen(bool on) override;

    static void DescribeFields(FieldTable<PirateScanner>& t);
};

}  // namespace zv
