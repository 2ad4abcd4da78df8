/*
 * Shows the interface's foreground panel in white when triggered and hides it again on reset.
 */
#include "triggers/TriggerWhiteScreen.h"

#include "platform/data/Fields.h"
#include "ui/UIControl.h"

namespace zv {

void TriggerWhiteScreen::DescribeFields(FieldTable<TriggerWhiteScreen>& t) { t.Inherit<Triggerable>(); }

void TriggerWhiteScreen::Trigger() {
    // Coloured before it is shown, so the panel does not appear in an earlier colour.
    UIControl::SetPanelColor(false, Color::White());
    if (UIControl* ui = UIControl::inst.Get()) UIControl::ShowUIElement(ui->foregroundPanel);
}

void TriggerWhiteScreen::ResetTrigger() {
    if (UIControl* ui = UIControl::inst.Get()) UIControl::HideUIElement(ui->foregroundPanel);
}

}  // namespace zv
