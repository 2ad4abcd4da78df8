/*
 * Plays one haptic tap through the haptics service each time it is triggered, its strength picked
 * by the vibrate field.
 */
#include "triggers/TriggerVibration.h"

#include "platform/data/Fields.h"
#include "platform/services/Services.h"

namespace zv {

void TriggerVibration::DescribeFields(FieldTable<TriggerVibration>& t) {
    t.Inherit<Triggerable>();
    t.Add("vibrate", &TriggerVibration::vibrate);
}

void TriggerVibration::Trigger() {
    // There is no default case: a value outside the three named ones plays nothing.
    switch (vibrate) {
        case VibrationType::Light:
            Services::Haptics().Play(HapticsService::Effect::LightTap);
            break;
        case VibrationType::Medium:
            Services::Haptics().Play(HapticsService::Effect::MediumTap);
            break;
        case VibrationType::Heavy:
            Services::Haptics().Play(HapticsService::Effect::HeavyTap);
            break;
    }
}

}  // namespace zv
