#include "ui/UINumberUpdateAndAnim.h"

#include "platform/data/Fields.h"
#include "platform/ui/Text.h"

namespace zv {

void UINumberUpdateAndAnim::DescribeFields(FieldTable<UINumberUpdateAndAnim>& t) {
    t.Add("numberText", &UINumberUpdateAndAnim::numberText);
}

void UINumberUpdateAndAnim::UpdateText(int number) {
    currentNumber = number;
    if (numberText) numberText->SetText(std::to_string(number));
}

}  // namespace zv
