#pragma once

#include "platform/animation/Gradient.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace zv {

class Text;

// Runs a gradient along a text's characters, a triangle wave that travels with time.
class RainbowText : public Component {
    ZV_COMPONENT(RainbowText)
public:
    // The text in the world and the text on the interface; either or both may be set.
    Ref<Text> m_TextComponent;
    Ref<Text> m_TextGUIComponent;
    float refreshSpeed = 0;
    float speedMultiplier = 2;
    Gradient colorGradient;

    void OnEnable() override;

    // Where character `index` samples the gradient at game time `time`: 0..1, period 14.
    static float GradientTime(double time, float speedMultiplier, int index);
    // The gradient colour rounded to 8-bit channels.
    static Color ToBytes(const Color& c);
    void Paint(Text& text) const;

    static void DescribeFields(FieldTable<RainbowText>& t);

private:
    Sequence Refresh(Ref<Text> text);
};

}  // namespace zv
