#include "ui/RewardAlien.h"

#include "characters/Character.h"
#include "platform/animation/controller/Animator.h"
#include "platform/data/Fields.h"
#include "session/Constants.h"

namespace zv {

void RewardAlien::DescribeFields(FieldTable<RewardAlien>& t) { t.Inherit<Reward>().Add("anim", &RewardAlien::anim); }

void RewardAlien::Start() {
    if (!anim) anim = GetComponent<Animator>();
    // On the stand an alien body shows off: it dances while it spins.
    if (anim) anim->SetInteger(Constants::animInt, static_cast<int>(Character::Anim::DanceWiggle));
}

}  // namespace zv
