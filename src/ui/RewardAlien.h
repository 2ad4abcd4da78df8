#pragma once

#include "ui/Reward.h"

namespace zv {

class Animator;

// An alien skin's display model: it dances in its animator and spins like any model.
class RewardAlien : public Reward {
    ZV_COMPONENT(RewardAlien)
public:
    Ref<Animator> anim;

    void Start() override;

    static void DescribeFields(FieldTable<RewardAlien>& t);
};

}  // namespace zv
