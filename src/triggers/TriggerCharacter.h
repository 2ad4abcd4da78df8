#pragma once

#include "platform/engine/Ref.h"
#include "scripted_actions/TriggerableAction.h"
#include "session/Triggerable.h"

namespace zv {

// The gate of a scripted chain: releases (or re-arms) the waiting action it names.
class TriggerCharacter : public Triggerable {
    ZV_COMPONENT(TriggerCharacter)
public:
    Ref<TriggerableAction> actionToTrigger;

    void Trigger() override;
    void ResetTrigger() override;

    static void DescribeFields(FieldTable<TriggerCharacter>& t);
};

}  // namespace zv
