#pragma once

#include "characters/Character.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "session/Triggerable.h"

namespace zv {

class Abductee;

// A fluid-filled alien pod holding a captive: triggering drains it, opens its door and sets the captive
// free; a reset closes it and fills it again.
class TriggerAlienPod : public Triggerable {
    ZV_COMPONENT(TriggerAlienPod)
public:
    static constexpr float kRefillPause = 0.5f;

    bool noAbductee = false;
    Ref<Abductee> abductee;
    Ref<SceneObject> door;
    Ref<SceneObject> fluid;
    float drainTime = 0.5f;
    float doorOpenTime = 0.25f;
    float fillTime = 3;
    float doorCloseTime = 0.5f;
    Vec3 drainedScale{1, 1, 0};
    Vec3 doorClosedRotation{90, 0, 0};
    Vec3 doorOpenRotation{90, 0, 180};
    Character::Anim celebrateAnim = Character::Anim::DanceHandsUp;

    void Start() override;

    void Trigger() override;
    void ResetTrigger() override;

    static void DescribeFields(FieldTable<TriggerAlienPod>& t);

private:
    Sequence Release();
    Sequence Close();
    Sequence ScaleFluid(Vec3 from, Vec3 to, float seconds);
    Sequence TurnDoor(Vec3 fromEuler, Vec3 toEuler, float seconds);

    SequenceHandle running;
};

}  // namespace zv
