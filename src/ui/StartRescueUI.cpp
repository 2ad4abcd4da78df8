/*
 * Forwards a level trigger to the rescue element's show transition and its reset to the hide
 * transition; without a live UI control both do nothing.
 */
#include "ui/StartRescueUI.h"

#include "platform/data/Fields.h"
#include "ui/UIControl.h"

namespace zv {

void StartRescueUI::DescribeFields(FieldTable<StartRescueUI>& t) {
    t.Inherit<Triggerable>();
    t.Add("rescueSpeed", &StartRescueUI::rescueSpeed);
}

void StartRescueUI::Trigger() {
    if (UIControl* ui = UIControl::inst.Get()) UIControl::ShowUIElement(ui->rescueUI);
}

void StartRescueUI::ResetTrigger() {
    if (UIControl* ui = UIControl::inst.Get()) UIControl::HideUIElement(ui->rescueUI);
}

}  // namespace zv
