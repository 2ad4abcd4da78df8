#include "characters/Jammer.h"

#include "platform/data/Fields.h"
#include "platform/render/ParticleSystem.h"

namespace zv {

void Jammer::DescribeFields(FieldTable<Jammer>& t) {
    t.Inherit<ShootableObject>().Add("jamParticles", &Jammer::jamParticles).Add("isJamming", &Jammer::isJamming);
}

// The hit point itself comes off in RemoveHP at the end of the shot; taking one here too would kill a
// two-hit-point jammer with its first hit.
float Jammer::ShootObject() {
    if (isInvulnerable || !isJamming) return 0;
    if (isDestroyed || isBeingShot) return 0;
    if (hp > 1) return 0;
    StartSequence(ShootObjectCR());
    if (jamParticles) jamParticles->Stop();
    return kShotTime;
}

}  // namespace zv
