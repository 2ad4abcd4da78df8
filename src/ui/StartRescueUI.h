#pragma once

#include "session/Triggerable.h"

namespace zv {

// Brings up the rescue counter when a level's rescue begins, and takes it down on reset.
class StartRescueUI : public Triggerable {
    ZV_COMPONENT(StartRescueUI)
public:
    // Kept with the level data; nothing reads it.
    float rescueSpeed = 3;

    void Trigger() override;
    void ResetTrigger() override;

    static void DescribeFields(FieldTable<StartRescueUI>& t);
};

}  // namespace zv
