#pragma once

#include "session/Triggerable.h"

namespace zv {

// Covers the view with the interface's front panel in white; a reset takes it away.
class TriggerWhiteScreen : public Triggerable {
    ZV_COMPONENT(TriggerWhiteScreen)
public:
    void Trigger() override;
    void ResetTrigger() override;

    static void DescribeFields(FieldTable<TriggerWhiteScreen>& t);
};

}  // namespace zv
