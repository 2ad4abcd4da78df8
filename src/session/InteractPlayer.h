#pragma once

#include "platform/data/FieldTable.h"
#include "platform/engine/Ref.h"
#include "session/Triggerable.h"

#include <string>

namespace zv {

// One interaction: which trigger to fire, after how long, and whether to reset it instead.
// Plain level data, owned by the waypoint, section or component that holds it.
struct InteractPlayer {
    static constexpr const char* kTypeName = "InteractPlayer";

    Ref<Triggerable> triggerable;  // may be empty
    float triggerDelay = 0;        // game seconds; 0 or less fires at once
    bool resetTrigger = false;     // call ResetTrigger instead of Trigger

    InteractPlayer() = default;
    InteractPlayer(Triggerable* triggerable, float triggerDelay, bool resetTrigger)
        : triggerable(triggerable), triggerDelay(triggerDelay), resetTrigger(resetTrigger) {}

    // Fires now, whatever the delay: ResetTrigger when resetTrigger is set, else Trigger. A record
    // without a live target does nothing. Delays are the dispatcher's business (GameControl::Interact).
    void Fire() const;

    // Run by the loader once the target is known: asking a reset of a kind that cannot reset is a data
    // fault (it would only log an error in play). Empty when the record is fine.
    std::string CheckResolved() const;

    static void DescribeFields(FieldTable<InteractPlayer>& t);
};

}  // namespace zv
