#pragma once

#include "platform/data/EnumNames.h"
#include "platform/ui/Graphic.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zv {

// A text label. Characters are UTF-8 code points, and each can carry its own colour (typing and
// rainbow effects); those colours belong to the text they were set on and are dropped whenever the
// text changes. A character without its own colour draws in `color`.
class Text : public Graphic {
    ZV_COMPONENT(Text)
public:
    enum class Alignment {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight,
    };

    // The stand-in for glyph metrics until the backend installs its own measurer: every character
    // advances half the font size and a line is 1.2 font sizes high.
    struct Estimate {
        static constexpr float kAdvance = 0.5f;
        static constexpr float kLineHeight = 1.2f;
    };
    using Measurer = std::function<Vec2(std::u32string_view characters, float fontSize)>;

    std::string text;
    float fontSize = 14;
    Alignment alignment = Alignment::UpperLeft;

    void Awake() override;

    const std::string& GetText() const { return text; }
    void SetText(std::string value);

    int CharacterCount() const;
    std::u32string Characters() const;
    // Whitespace takes space but draws nothing, so effects that reveal characters skip it.
    bool IsVisibleCharacter(int index) const;

    Color CharacterColor(int index) const;
    // False, with a warning, for an index outside 0..CharacterCount()-1.
    bool SetCharacterColor(int index, const Color& value);
    // One colour per character, in order.
    std::vector<Color> CharacterColors() const;
    void ResetCharacterColors();

    // The size the text wants, in canvas units, by the installed measurer.
    Vec2 PreferredSize() const;
    static Vec2 EstimateSize(std::u32string_view characters, float fontSize);
    // Null restores the estimate.
    static void SetMeasurer(Measurer measurer);

    static void DescribeFields(FieldTable<Text>& t);

private:
    // Drops the character colours when `text` no longer matches the text they were set on (also when
    // code assigned the field directly).
    void SyncCharacterColors() const;

    mutable std::string colorsText;
    mutable int colorsCount = 0;
    mutable std::vector<std::optional<Color>> characterColors;
    static inline Measurer measurer;
};

}  // namespace zv

ZV_ENUM_NAMES(zv::Text::Alignment, "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
              "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight");
