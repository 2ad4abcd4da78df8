#pragma once

#include "platform/data/EnumNames.h"
#include "session/Triggerable.h"

namespace zv {

class AudioManager;
struct AudioClipInfo;

// Plays one of the audio manager's named sounds, on trigger and on reset alike.
class TriggerSFX : public Triggerable {
    ZV_COMPONENT(TriggerSFX)
public:
    enum class TriggerSFXNames {
        Portal = 0,
        Explosion = 1,
        ShipCrash = 2,
        Choir = 3,
        HeavyPunch = 4,
        WaterImpact = 5,
        PistolFire = 6,
        CarCrash = 7,
        Boop = 8,
        Doorbell = 9,
    };
    static constexpr int kNameCount = 10;

    TriggerSFXNames sfxToPlay = TriggerSFXNames::Portal;
    float varyPitch = 0;

    void Trigger() override;
    void ResetTrigger() override { Trigger(); }

    // The manager's record a name plays; null for a value outside the list.
    static AudioClipInfo* ClipFor(AudioManager& audio, TriggerSFXNames name);

    static void DescribeFields(FieldTable<TriggerSFX>& t);
};

}  // namespace zv

ZV_ENUM_NAMES(zv::TriggerSFX::TriggerSFXNames, "Portal", "Explosion", "ShipCrash", "Choir", "HeavyPunch", "WaterImpact",
              "PistolFire", "CarCrash", "Boop", "Doorbell");
