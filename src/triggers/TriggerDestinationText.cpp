/*
 * Drives the destination banner through the shared UIControl instance: a trigger shows the
 * element, then hands its talk text the line. Without an instance both calls do nothing; a banner
 * without a talk text is still shown.
 */
#include "triggers/TriggerDestinationText.h"

#include "platform/data/Fields.h"
#include "ui/UIControl.h"

namespace zv {

void TriggerDestinationText::DescribeFields(FieldTable<TriggerDestinationText>& t) {
    t.Inherit<Triggerable>();
    t.Add("destinationString", &TriggerDestinationText::destinationString);
}

void TriggerDestinationText::Trigger() {
    UIControl* ui = UIControl::inst.Get();
    if (!ui) return;
    UIControl::ShowUIElement(ui->destinationUI);
    if (UITalkText* talk = ui->destinationTalkText.Get()) talk->SpeakNewText(destinationString);
}

void TriggerDestinationText::ResetTrigger() {
    if (UIControl* ui = UIControl::inst.Get()) UIControl::HideUIElement(ui->destinationUI);
}

}  // namespace zv
