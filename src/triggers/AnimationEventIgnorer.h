#pragma once

#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Component.h"

namespace zv {

// Takes the talking event of an animation played on a figure that cannot talk, so it goes nowhere.
class AnimationEventIgnorer : public Component {
    ZV_COMPONENT(AnimationEventIgnorer)
public:
    void StartTalking(int) {}

    static void DescribeFields(FieldTable<AnimationEventIgnorer>&) {}
};

}  // namespace zv
