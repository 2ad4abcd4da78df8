#pragma once

#include "session/Triggerable.h"

#include <string>

namespace zv {

// Shows the destination banner and has it speak its line; a reset hides the banner.
class TriggerDestinationText : public Triggerable {
    ZV_COMPONENT(TriggerDestinationText)
public:
    std::string destinationString = "DESTINATION\nTHE PAST!";

    void Trigger() override;
    void ResetTrigger() override;

    static void DescribeFields(FieldTable<TriggerDestinationText>& t);
};

}  // namespace zv
