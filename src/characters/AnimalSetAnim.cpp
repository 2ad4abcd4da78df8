/*
 * Turns an animation choice into the animator's bools, once at start from startAnim and again on
 * each SetAnim call.
 */
#include "characters/AnimalSetAnim.h"

#include "platform/animation/controller/Animator.h"
#include "platform/data/Fields.h"
#include "platform/engine/Log.h"
#include "session/Constants.h"

namespace zv {

void AnimalSetAnim::DescribeFields(FieldTable<AnimalSetAnim>& t) {
    t.Add("startAnim", &AnimalSetAnim::startAnim).Add("offset", &AnimalSetAnim::offset);
}

void AnimalSetAnim::WriteAnimalBools(Animator& animator, int animNo) {
    constexpr int count = static_cast<int>(std::size(Constants::animalAnims));
    // Index 0 is not written: Idle matches no i here, which clears the rest.
    for (int i = 1; i < count; ++i) animator.SetBool(Constants::animalAnims[i], i == animNo);
}

void AnimalSetAnim::Start() {
    anim = GetComponent<Animator>();
    if (!anim) {
        Log::Error("Animal {0} has no animator", Owner()->Name());
        Destroy(this);
        // Removed: nothing below may touch the missing controller.
        return;
    }
    SetAnim(startAnim);
    // An offset of 0 leaves the controller's own value in place.
    if (offset != 0) anim->SetFloat(Constants::offset, offset);
}

void AnimalSetAnim::SetAnim(AnimalAnims animalAnim) {
    // A trigger may ask before this has run its start.
    if (!anim) anim = GetComponent<Animator>();
    // Without an animator the request is dropped silently; Start is what logs the error.
    if (Animator* animator = anim.Get()) WriteAnimalBools(*animator, static_cast<int>(animalAnim));
}

}  // namespace zv
