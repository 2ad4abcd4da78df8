/*
 * Holds a list of animals and two animations, one for each direction, applied through one shared
 * helper.
 */
#pragma once

#include "characters/AnimalSetAnim.h"
#include "platform/engine/Ref.h"
#include "session/Triggerable.h"

#include <vector>

namespace zv {

// Sets an animation on each listed animal; a reset sets another.
class TriggerAnimalAnim : public Triggerable {
    ZV_COMPONENT(TriggerAnimalAnim)
public:
    std::vector<Ref<AnimalSetAnim>> animalToChangeAnim;
    // Both animations default to Idle, so until the data sets them apart, trigger and reset ask
    // for the same one.
    AnimalSetAnim::AnimalAnims animToChangeTo = AnimalSetAnim::AnimalAnims::Idle;
    AnimalSetAnim::AnimalAnims animToResetTo = AnimalSetAnim::AnimalAnims::Idle;

    void Trigger() override;
    void ResetTrigger() override;

    static void DescribeFields(FieldTable<TriggerAnimalAnim>& t);

private:
    void SetAll(AnimalSetAnim::AnimalAnims anim);
};

}  // namespace zv
