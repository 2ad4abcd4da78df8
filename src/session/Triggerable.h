#pragma once

#include "platform/data/ComponentRegistry.h"
#include "platform/data/FieldTable.h"
#include "platform/engine/Component.h"
#include "platform/engine/Log.h"

#include <string>

namespace zv {

// Every level trigger: something a route, a section, an outcome or an action can fire.
class Triggerable : public Component {
public:
    static constexpr const char* kTypeName = "Triggerable";

    // Perform the trigger's action.
    virtual void Trigger() = 0;
    // Undo it, or return to the waiting state; many triggers have nothing to undo.
    virtual void ResetTrigger() = 0;
    // False for the one-shot kinds whose reset is not supported: asking one to reset is a data fault.
    virtual bool SupportsReset() const { return true; }

    static void DescribeFields(FieldTable<Triggerable>&) {}

protected:
    // What a reset that is not supported does: say so, and nothing else.
    void ReportResetNotSupported() const {
        Log::Error("ResetTrigger is not implemented for {0} on {1}", TypeName(),
                   Owner() ? Owner()->Path() : std::string("?"));
    }
};

}  // namespace zv
