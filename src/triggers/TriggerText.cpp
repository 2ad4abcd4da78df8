/*
 * Swaps a scene text's wording, colour or both on trigger and puts the earlier values back on
 * reset, with both paths going through Apply.
 */
#include "triggers/TriggerText.h"

#include "platform/data/Fields.h"
#include "platform/render/SceneText.h"

namespace zv {

void TriggerText::DescribeFields(FieldTable<TriggerText>& t) {
    t.Inherit<Triggerable>();
    t.Add("textTMP", &TriggerText::textTMP)
        .Add("changeText", &TriggerText::changeText)
        .Add("newText", &TriggerText::newText)
        .Add("resetText", &TriggerText::resetText)
        .Add("changeColor", &TriggerText::changeColor)
        .Add("newColor", &TriggerText::newColor)
        .Add("resetColor", &TriggerText::resetColor);
}

void TriggerText::Start() {
    if (SceneText* text = textTMP.Get()) {
        // Replaces whatever value the field was given, so a reset returns to what the text showed
        // at Start.
        resetText = text->GetText();
        resetColor = text->GetColor();
    }
}

void TriggerText::Apply(const std::string& text, const Color& color) {
    SceneText* target = textTMP.Get();
    if (!target) return;
    // Each part has its own switch: with only changeColor set, the wording is left alone in both
    // directions.
    if (changeText) target->SetText(text);
    if (changeColor) target->SetColor(color);
}

void TriggerText::Trigger() { Apply(newText, newColor); }

void TriggerText::ResetTrigger() { Apply(resetText, resetColor); }

}  // namespace zv
