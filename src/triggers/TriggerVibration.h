#pragma once

#include "platform/data/EnumNames.h"
#include "session/Triggerable.h"

namespace zv {

// A light, medium or heavy haptic tap, on trigger and on reset alike.
class TriggerVibration : public Triggerable {
    ZV_COMPONENT(TriggerVibration)
public:
    enum class VibrationType { Light = 0, Medium = 1, Heavy = 2 };

    VibrationType vibrate = VibrationType::Light;

    void Trigger() override;
    void ResetTrigger() override { Trigger(); }

    static void DescribeFields(FieldTable<TriggerVibration>& t);
};

}  // namespace zv

ZV_ENUM_NAMES(zv::TriggerVibration::VibrationType, "Light", "Medium", "Heavy");
