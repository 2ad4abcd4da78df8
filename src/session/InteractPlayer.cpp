#include "session/InteractPlayer.h"

#include "platform/data/Fields.h"

namespace zv {

void InteractPlayer::Fire() const {
    Triggerable* target = triggerable.Get();
    if (!target) return;
    if (resetTrigger)
        target->ResetTrigger();
    else
        target->Trigger();
}

void InteractPlayer::DescribeFields(FieldTable<InteractPlayer>& t) {
    t.Add("triggerable", &InteractPlayer::triggerable)
        .Add("triggerDelay", &InteractPlayer::triggerDelay)
        .Add("resetTrigger", &InteractPlayer::resetTrigger);
}

}  // namespace zv
