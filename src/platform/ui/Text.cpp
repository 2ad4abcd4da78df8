/*
 * Keeps a label's text together with optional colours per character, and measures the space the
 * text needs. Since the text field is public, the colour methods first compare it with the copy
 * their colours were made for, and start over if it differs. Measuring uses one function shared by
 * all labels, or an estimate while none is installed.
 */
#include "platform/ui/Text.h"

#include "platform/data/Fields.h"
#include "platform/engine/Log.h"
#include "platform/ui/Utf8.h"

#include <algorithm>

namespace zv {

void Text::DescribeFields(FieldTable<Text>& t) {
    t.Inherit<Graphic>();
    t.Add("text", &Text::text).Add("fontSize", &Text::fontSize).Add("alignment", &Text::alignment);
}

void Text::Awake() {
    Graphic::Awake();
    // The negated test also catches NaN, which `fontSize <= 0` would let through.
    if (!(fontSize > 0)) {
        Log::Warning("Text {0}: fontSize {1} must be above 0; using 14", Owner()->Path(), fontSize);
        fontSize = 14;
    }
}

void Text::SetText(std::string value) {
    text = std::move(value);
    SyncCharacterColors();
}

void Text::SyncCharacterColors() const {
    // Setting an equal text keeps the colours. This writes mutable members from const methods, so
    // even reading one label's colours from two threads at once needs a lock.
    if (colorsText == text && static_cast<int>(characterColors.size()) == colorsCount) return;
    colorsText = text;
    colorsCount = utf8::Count(text);
    characterColors.assign(static_cast<size_t>(colorsCount), std::nullopt);
}

int Text::CharacterCount() const {
    SyncCharacterColors();
    return colorsCount;
}

std::u32string Text::Characters() const { return utf8::Decode(text); }

bool Text::IsVisibleCharacter(int index) const {
    // Decodes the whole text on each call; a loop over a long label does that once per index.
    std::u32string chars = Characters();
    if (index < 0 || index >= static_cast<int>(chars.size())) return false;
    char32_t c = chars[static_cast<size_t>(index)];
    // Besides ASCII blanks: no-break space, zero-width space and ideographic space.
    return !(c == U' ' || c == U'\t' || c == U'\n' || c == U'\r' || c == 0x00A0 || c == 0x200B || c == 0x3000);
}

Color Text::CharacterColor(int index) const {
    SyncCharacterColors();
    if (index < 0 || index >= colorsCount) return color;
    const auto& c = characterColors[static_cast<size_t>(index)];
    // An unset entry follows `color` at the time of the call, so later changes to `color` still
    // reach it.
    return c ? *c : color;
}

bool Text::SetCharacterColor(int index, const Color& value) {
    SyncCharacterColors();
    if (index < 0 || index >= colorsCount) {
        Log::Warning("Text {0}: character {1} does not exist (the text has {2})", Owner() ? Owner()->Path() : "?",
                     index, colorsCount);
        return false;
    }
    characterColors[static_cast<size_t>(index)] = value;
    return true;
}

std::vector<Color> Text::CharacterColors() const {
    SyncCharacterColors();
    std::vector<Color> out;
    out.reserve(characterColors.size());
    for (const auto& c : characterColors) out.push_back(c ? *c : color);
    return out;
}

void Text::ResetCharacterColors() {
    SyncCharacterColors();
    std::fill(characterColors.begin(), characterColors.end(), std::nullopt);
}

Vec2 Text::EstimateSize(std::u32string_view chars, float fontSize) {
    if (chars.empty()) return {0, 0};
    int lines = 1, longest = 0, current = 0;
    for (char32_t c : chars) {
        // A newline adds a line but no width: "ab\nabcd" at size 10 has 2 lines and a longest of
        // 4, giving 20 x 24. A trailing newline counts as one more line.
        if (c == U'\n') {
            ++lines;
            current = 0;
        } else {
            longest = std::max(longest, ++current);
        }
    }
    return {static_cast<float>(longest) * fontSize * Estimate::kAdvance,
            static_cast<float>(lines) * fontSize * Estimate::kLineHeight};
}

Vec2 Text::PreferredSize() const {
    std::u32string chars = Characters();
    return measurer ? measurer(chars, fontSize) : EstimateSize(chars, fontSize);
}

void Text::SetMeasurer(Measurer m) { measurer = std::move(m); }

}  // namespace zv
