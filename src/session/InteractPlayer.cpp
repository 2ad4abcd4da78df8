/*
 * Fires a trigger record, checks it once its target is known, and names its fields for level data.
 */
#include "session/InteractPlayer.h"

#include "platform/data/Fields.h"

namespace zv {

void InteractPlayer::Fire() const {
    // Looked up at firing time, so a target destroyed during a delay reads as empty.
    Triggerable* target = triggerable.Get();
    if (!target) return;
    if (resetTrigger)
        target->ResetTrigger();
    else
        target->Trigger();
}

std::string InteractPlayer::CheckResolved() const {
    const Triggerable* target = triggerable.Get();
    // An empty target passes; only a reset asked of a live target that cannot reset yields a
    // message.
    if (!resetTrigger || !target || target->SupportsReset()) return {};
    return std::string("resetTrigger asks ") + target->TypeName() + " on '" +
           (target->Owner() ? target->Owner()->Path() : std::string("?")) +
           "' for a reset, which that kind does not support; fire it without resetTrigger";
}

void InteractPlayer::DescribeFields(FieldTable<InteractPlayer>& t) {
    t.Add("triggerable", &InteractPlayer::triggerable)
        .Add("triggerDelay", &InteractPlayer::triggerDelay)
        .Add("resetTrigger", &InteractPlayer::resetTrigger);
}

}  // namespace zv
