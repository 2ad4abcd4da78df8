#pragma once

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "session/Triggerable.h"

namespace zv {

class Rigidbody;

// Smashes a carriage once: the body falls free with a push and a spin, and the object goes after
// `destroyTime`. There is no undoing it.
class TriggerCarriageSmash : public Triggerable {
    ZV_COMPONENT(TriggerCarriageSmash)
public:
    Ref<Rigidbody> rb;
    Vec3 forceVector{0, 0, 0};
    Vec3 torqueVector{0, 0, 0};
    float destroyTime = 6;

    void Trigger() override;
    void ResetTrigger() override { ReportResetNotSupported(); }
    bool SupportsReset() const override { return false; }

    bool Smashed() const { return smashed; }

    static void DescribeFields(FieldTable<TriggerCarriageSmash>& t);

private:
    // A second trigger would push again and start another removal timer for the same smash.
    bool smashed = false;
};

}  // namespace zv
