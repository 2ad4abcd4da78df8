#include "platform/data/Fields.h"
#include "triggers/InteractPlayer.h"
#include "triggers/TriggerWaypoint.h"

namespace zv {

void InteractPlayer::DescribeFields(FieldTable<InteractPlayer>& t) {
    t.Add("triggerable", &InteractPlayer::triggerable)
        .Add("triggerDelay", &InteractPlayer::triggerDelay)
        .Add("resetTrigger", &InteractPlayer::resetTrigger);
}

void TriggerWaypoint::DescribeFields(FieldTable<TriggerWaypoint>& t) {
    t.Inherit<Triggerable>();
    t.Add("triggered", &TriggerWaypoint::triggered);
}

}  // namespace zv
