#pragma once

#include "characters/ShootableObject.h"

namespace zv {

class ParticleSystem;

// A shootable object that jams the scanner while it stands and is switched on.
class Jammer : public ShootableObject {
    ZV_COMPONENT(Jammer)
public:
    Ref<ParticleSystem> jamParticles;
    bool isJamming = true;

    float ShootObject() override;

    static void DescribeFields(FieldTable<Jammer>& t);
};

}  // namespace zv
