#pragma once

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "session/Triggerable.h"

#include <string>

namespace zv {

class SceneText;

// Changes a text standing in the scene: its words and/or its colour; a reset puts back what it showed when
// this trigger first ran.
class TriggerText : public Triggerable {
    ZV_COMPONENT(TriggerText)
public:
    Ref<SceneText> textTMP;
    bool changeText = true;
    std::string newText;
    std::string resetText;  // taken from the text when first run
    bool changeColor = false;
    Color newColor = Color::White();
    Color resetColor = Color::White();  // taken from the text when first run

    void Start() override;
    void Trigger() override;
    void ResetTrigger() override;

    static void DescribeFields(FieldTable<TriggerText>& t);

private:
    void Apply(const std::string& text, const Color& color);
};

}  // namespace zv
