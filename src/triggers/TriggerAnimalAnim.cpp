/*
 * Trigger and ResetTrigger differ only in the animation they hand to SetAll, which skips empty
 * references. What an animal was playing before is not remembered, so a reset applies
 * animToResetTo whatever came earlier.
 */
#include "triggers/TriggerAnimalAnim.h"

#include "platform/data/Fields.h"

namespace zv {

void TriggerAnimalAnim::DescribeFields(FieldTable<TriggerAnimalAnim>& t) {
    t.Inherit<Triggerable>();
    t.Add("animalToChangeAnim", &TriggerAnimalAnim::animalToChangeAnim)
        .Add("animToChangeTo", &TriggerAnimalAnim::animToChangeTo)
        .Add("animToResetTo", &TriggerAnimalAnim::animToResetTo);
}

void TriggerAnimalAnim::SetAll(AnimalSetAnim::AnimalAnims anim) {
    for (const Ref<AnimalSetAnim>& animal : animalToChangeAnim)
        if (animal) animal->SetAnim(anim);
}

void TriggerAnimalAnim::Trigger() { SetAll(animToChangeTo); }

void TriggerAnimalAnim::ResetTrigger() { SetAll(animToResetTo); }

}  // namespace zv
