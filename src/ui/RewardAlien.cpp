#include "ui/RewardAlien.h"

#include "platform/animation/controller/Animator.h"
#include "platform/data/Fields.h"

namespace zv {

void RewardAlien::DescribeFields(FieldTable<RewardAlien>& t) { t.Inherit<Reward>().Add("anim", &RewardAlien::anim); }

void RewardAlien::Start() {
    if (!anim) anim = GetComponent<Animator>();
}

}  // namespace zv
