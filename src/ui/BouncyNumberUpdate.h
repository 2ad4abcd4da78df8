#pragma once

#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace zv {

class Text;

// A percentage that jumps up a little each time it changes and settles back, or shrinks away when
// it is no longer wanted.
class BouncyNumberUpdate : public Component {
    ZV_COMPONENT(BouncyNumberUpdate)
public:
    bool showNumber = false;
    Ref<Text> number;
    Vec3 startScale{1, 1, 1};
    Vec3 bounceScale{1.1f, 1.1f, 1.1f};
    // Scale units per second.
    float bounceSpeed = 2;
    int lastNumber = 100;

    void Update() override;

    void UpdateNumber(int n);
    void ShowNumber(bool value) { showNumber = value; }

    static void DescribeFields(FieldTable<BouncyNumberUpdate>& t);
};

}  // namespace zv
