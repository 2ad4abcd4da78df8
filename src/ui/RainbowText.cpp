/*
 * Colours a text's characters from a gradient and repaints them for as long as the text exists.
 * Enabling starts one sequence per distinct text; each pass turns the game clock and a character's
 * index into a gradient position. No state is carried between passes, so the clock, the speed and
 * the index alone place the wave.
 */
#include "ui/RainbowText.h"

#include "platform/data/Fields.h"
#include "platform/engine/Time.h"
#include "platform/ui/Text.h"

#include <cmath>

namespace zv {

void RainbowText::DescribeFields(FieldTable<RainbowText>& t) {
    t.Add("m_TextComponent", &RainbowText::m_TextComponent)
        .Add("m_TextGUIComponent", &RainbowText::m_TextGUIComponent)
        .Add("refreshSpeed", &RainbowText::refreshSpeed)
        .Add("speedMultiplier", &RainbowText::speedMultiplier)
        .Add("colorGradient", &RainbowText::colorGradient);
}

void RainbowText::OnEnable() {
    if (m_TextComponent) StartSequence(Refresh(m_TextComponent));
    // Both fields may name the same text, which must not get two sequences painting it.
    if (m_TextGUIComponent && m_TextGUIComponent != m_TextComponent) StartSequence(Refresh(m_TextGUIComponent));
}

// At time 2 and speed 2, character 3 has phase 7 and samples 1; character 10 has phase 14, which
// wraps to 0.
float RainbowText::GradientTime(double time, float speedMultiplier, int index) {
    const double phase = std::fmod(time * speedMultiplier + index, 14.0);
    // fmod keeps the sign of its dividend: with a negative speed, -3 becomes 11 here and samples
    // 3/7.
    const double wrapped = phase < 0 ? phase + 14.0 : phase;
    return static_cast<float>((7.0 - std::fabs(wrapped - 7.0)) / 7.0);
}

Color RainbowText::ToBytes(const Color& c) {
    auto byte = [](float v) { return std::round(math::Clamp01(v) * 255.0f) / 255.0f; };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

void RainbowText::Paint(Text& text) const {
    const double now = Time::GameTime();
    const int count = text.CharacterCount();
    for (int i = 0; i < count; ++i)
        text.SetCharacterColor(i, ToBytes(colorGradient.Evaluate(GradientTime(now, speedMultiplier, i))));
}

Sequence RainbowText::Refresh(Ref<Text> text) {
    while (text) {
        Paint(*text);
        // A refresh of 0 or less paints every frame rather than spinning in one.
        if (refreshSpeed > 0)
            co_await Wait::Seconds(refreshSpeed);
        else
            co_await Wait::NextFrame();
    }
}

}  // namespace zv
