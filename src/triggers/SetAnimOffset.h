#pragma once

#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace zv {

class Animator;

// Starts copies of one animation out of step with each other.
class SetAnimOffset : public Component {
    ZV_COMPONENT(SetAnimOffset)
public:
    Ref<Animator> anim;

    void Start() override;

    static void DescribeFields(FieldTable<SetAnimOffset>& t);
};

}  // namespace zv
