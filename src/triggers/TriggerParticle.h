#pragma once

#include "platform/engine/Ref.h"
#include "session/Triggerable.h"

#include <vector>

namespace zv {

class ParticleSystem;

// Plays particle systems, and stops them on reset.
class TriggerParticle : public Triggerable {
    ZV_COMPONENT(TriggerParticle)
public:
    std::vector<Ref<ParticleSystem>> particleSystems;

    void Trigger() override;
    void ResetTrigger() override;

    static void DescribeFields(FieldTable<TriggerParticle>& t);
};

}  // namespace zv
