#pragma once

#include "platform/data/ComponentRegistry.h"
#include "platform/data/FieldTable.h"
#include "platform/engine/Component.h"

namespace zv {

// Every level trigger: something a route, a section, an outcome or an action can fire.
class Triggerable : public Component {
public:
    static constexpr const char* kTypeName = "Triggerable";

    // Perform the trigger's action.
    virtual void Trigger() = 0;
    // Undo it, or return to the waiting state; many triggers have nothing to undo.
    virtual void ResetTrigger() = 0;

    static void DescribeFields(FieldTable<Triggerable>&) {}
};

}  // namespace zv
