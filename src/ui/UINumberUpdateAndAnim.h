#pragma once

#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace zv {

class Text;

// A number shown on the interface. The counting animation comes with the widget work; this writes the
// number at once.
class UINumberUpdateAndAnim : public Component {
    ZV_COMPONENT(UINumberUpdateAndAnim)
public:
    Ref<Text> numberText;
    int currentNumber = 0;

    void UpdateText(int number);

    static void DescribeFields(FieldTable<UINumberUpdateAndAnim>& t);
};

}  // namespace zv
