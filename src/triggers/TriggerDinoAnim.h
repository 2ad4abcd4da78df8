#pragma once

#include "characters/DinoAnim.h"
#include "platform/engine/Ref.h"
#include "session/Triggerable.h"

namespace zv {

// Sets a dinosaur's animation (running, by default); a reset sets another.
class TriggerDinoAnim : public Triggerable {
    ZV_COMPONENT(TriggerDinoAnim)
public:
    Ref<DinoAnim> dinoAnim;
    DinoAnim::Anim triggerAnim = DinoAnim::Anim::Running;
    DinoAnim::Anim resetAnim = DinoAnim::Anim::Idle;

    void Trigger() override;
    void ResetTrigger() override;

    static void DescribeFields(FieldTable<TriggerDinoAnim>& t);
};

}  // namespace zv
