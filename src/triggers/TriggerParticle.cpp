/*
 * Forwards trigger and reset to the listed particle systems, skipping empty entries. No state is
 * kept, so a repeated trigger calls Play again.
 */
#include "triggers/TriggerParticle.h"

#include "platform/data/Fields.h"
#include "platform/render/ParticleSystem.h"

namespace zv {

void TriggerParticle::DescribeFields(FieldTable<TriggerParticle>& t) {
    t.Inherit<Triggerable>();
    t.Add("particleSystems", &TriggerParticle::particleSystems);
}

void TriggerParticle::Trigger() {
    for (const Ref<ParticleSystem>& p : particleSystems)
        if (p) p->Play();
}

void TriggerParticle::ResetTrigger() {
    for (const Ref<ParticleSystem>& p : particleSystems)
        if (p) p->Stop();
}

}  // namespace zv
