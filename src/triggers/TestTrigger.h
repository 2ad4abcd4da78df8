#pragma once

#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "session/Triggerable.h"

namespace zv {

// A designer's switch: flipping inputTrigger fires the target, flipping it back resets it.
class TestTrigger : public Component {
    ZV_COMPONENT(TestTrigger)
public:
    Ref<Triggerable> triggerToTest;
    bool inputTrigger = false;
    bool savedTrigger = false;

    void Update() override;

    static void DescribeFields(FieldTable<TestTrigger>& t);
};

}  // namespace zv
