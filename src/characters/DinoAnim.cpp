/*
 * Plays a dinosaur's chosen animation by handing its number to the bool writer shared with
 * AnimalSetAnim.
 */
#include "characters/DinoAnim.h"

#include "characters/AnimalSetAnim.h"
#include "platform/animation/controller/Animator.h"
#include "platform/data/Fields.h"
#include "platform/engine/Log.h"

namespace zv {

void DinoAnim::DescribeFields(FieldTable<DinoAnim>& t) {
    t.Add("startAnim", &DinoAnim::startAnim).Add("animator", &DinoAnim::animator);
}

void DinoAnim::Start() {
    if (!animator) animator = GetComponent<Animator>();
    if (!animator) {
        Log::Error("Dinosaur {0} has no animator", Owner()->Name());
        return;
    }
    SetAnim(startAnim);
}

void DinoAnim::SetAnim(Anim dinoAnim) {
    // Looked up here too, so a call made before Start still finds the animator; with none, the
    // request is dropped without a log entry.
    if (!animator) animator = GetComponent<Animator>();
    if (Animator* a = animator.Get()) AnimalSetAnim::WriteAnimalBools(*a, static_cast<int>(dinoAnim));
}

}  // namespace zv
