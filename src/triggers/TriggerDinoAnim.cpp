/*
 * Switches a dinosaur between two configured animations, one on trigger and one on reset. With no
 * dinosaur set, both calls do nothing.
 */
#include "triggers/TriggerDinoAnim.h"

#include "platform/data/Fields.h"

namespace zv {

void TriggerDinoAnim::DescribeFields(FieldTable<TriggerDinoAnim>& t) {
    t.Inherit<Triggerable>();
    t.Add("dinoAnim", &TriggerDinoAnim::dinoAnim)
        .Add("triggerAnim", &TriggerDinoAnim::triggerAnim)
        .Add("resetAnim", &TriggerDinoAnim::resetAnim);
}

void TriggerDinoAnim::Trigger() {
    if (dinoAnim) dinoAnim->SetAnim(triggerAnim);
}

void TriggerDinoAnim::ResetTrigger() {
    if (dinoAnim) dinoAnim->SetAnim(resetAnim);
}

}  // namespace zv
