/*
 * Checks UTF-8 decoding and the Text label, which counts and colours its characters by code point,
 * not by byte. The tests follow that through malformed input, colour overrides, text changes,
 * visibility and size measurement. The labels are made by MakeText on a fresh canvas, except the
 * last, which is built from JSON. The measurer set on Text is shared static state, so it is
 * removed after use.
 */
#include "UiFixture.h"

#include "platform/ui/Text.h"
#include "platform/ui/Utf8.h"

#include <gmock/gmock.h>

using namespace zv;
using namespace zv::test;
using ::testing::ElementsAre;

TEST(Utf8, CountsCodePointsAndOneCharacterPerMalformedByte) {
    struct Case {
        const char* text;
        int characters;
    };
    // A well-formed sequence counts as one character, and bytes that fit no valid sequence count
    // one apiece: the truncated row is 'a' plus two lone bytes, 3 in all. The last literal is
    // split because a hex escape takes in following hex digits, and 'a' is one.
    const Case cases[] = {
        {"", 0},
        {"Miss", 4},
        {"h\xC3\xA9llo", 5},              // é is two bytes
        {"\xE6\x97\xA5\xE6\x9C\xAC", 2},  // two three-byte ideographs
        {"\xF0\x9F\x99\x82x", 2},         // a four-byte emoji
        {"\xFF", 1},                      // never a lead byte
        {"a\xE6\x97", 3},                 // truncated sequence: each byte stands alone
        {"\xC0\xAF", 2},                  // overlong encoding of '/'
        {"\xED\xA0\x80", 3},              // a surrogate half
        {"\x80"
         "a",
         2},  // stray continuation
    };
    for (const auto& c : cases) {
        EXPECT_EQ(utf8::Count(c.text), c.characters) << ::testing::PrintToString(std::string(c.text));
        EXPECT_EQ(static_cast<int>(utf8::Decode(c.text).size()), c.characters);
    }
    EXPECT_EQ(utf8::Encode(utf8::Decode("h\xC3\xA9\xF0\x9F\x99\x82")), "h\xC3\xA9\xF0\x9F\x99\x82");
}

class TextLabel : public UiFixture {
protected:
    Text* MakeText(const std::string& value) {
        Canvas* canvas = MakeCanvas("Canvas");
        auto* t = Make("Label", canvas->Owner())->AddComponent<Text>();
        t->color = {1, 1, 1, 1};
        t->SetText(value);
        return t;
    }
};

TEST_F(TextLabel, CharacterColoursAreSetPerCodePointAndReadBack) {
    Text* t = MakeText(
        "a\xC3\xB1"
        "b");  // "añb": three characters in four bytes
    ASSERT_EQ(t->CharacterCount(), 3);
    const Color clear{1, 1, 1, 0};
    EXPECT_TRUE(t->SetCharacterColor(2, clear));
    EXPECT_EQ(t->CharacterColor(2), clear) << "index 2 is 'b', not the second byte of the n";
    EXPECT_EQ(t->CharacterColor(1), Color::White());
    t->color = {1, 0, 0, 1};
    EXPECT_THAT(t->CharacterColors(), ElementsAre(Color{1, 0, 0, 1}, Color{1, 0, 0, 1}, clear))
        << "characters without their own colour follow the label's";

    // Valid indexes are 0 to 2; outside them the call returns false and the list of colours keeps
    // its size.
    EXPECT_FALSE(t->SetCharacterColor(3, clear));
    EXPECT_FALSE(t->SetCharacterColor(-1, clear));
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "Text Canvas/Label: character 3 does not exist (the text has 3)"));
    EXPECT_EQ(t->CharacterColors().size(), 3u);
}

TEST_F(TextLabel, ChangingTheTextDropsCharacterColoursHoweverItChanges) {
    Text* t = MakeText("Zap");
    const Color gold{1, 0.8f, 0, 1};
    t->SetCharacterColor(0, gold);
    t->SetText("Zap");
    EXPECT_EQ(t->CharacterColor(0), gold) << "writing the same text is no change";

    t->SetText("Zapped!");
    EXPECT_EQ(t->CharacterCount(), 7);
    EXPECT_EQ(t->CharacterColor(0), Color::White());

    t->SetCharacterColor(6, gold);
    // This bypasses SetText, so the label has to notice the change when it is next read; the
    // colour at index 6 would lie beyond the two new characters.
    t->text = "Go";  // code that writes the field directly
    EXPECT_EQ(t->CharacterCount(), 2);
    EXPECT_THAT(t->CharacterColors(), ElementsAre(Color::White(), Color::White()));

    t->SetCharacterColor(1, gold);
    t->ResetCharacterColors();
    EXPECT_EQ(t->CharacterColor(1), Color::White());
}

TEST_F(TextLabel, WhitespaceIsACharacterButNotVisible) {
    Text* t = MakeText("a b\n");
    EXPECT_EQ(t->CharacterCount(), 4);
    EXPECT_TRUE(t->IsVisibleCharacter(0));
    EXPECT_FALSE(t->IsVisibleCharacter(1));
    EXPECT_FALSE(t->IsVisibleCharacter(3));
    // Index 4 is one past the newline, the last character, and is reported as not visible.
    EXPECT_FALSE(t->IsVisibleCharacter(4));
}

TEST_F(TextLabel, MeasureEstimatesFromCharactersAndFontSizeUntilTheBackendMeasures) {
    Text* t = MakeText("Miss");
    t->fontSize = 64;
    EXPECT_EQ(t->PreferredSize(), Vec2(4 * 64 * Text::Estimate::kAdvance, 64 * Text::Estimate::kLineHeight));
    t->SetText("Go to\nStone Age");  // the longest line decides the width
    EXPECT_EQ(t->PreferredSize(), Vec2(9 * 64 * Text::Estimate::kAdvance, 2 * 64 * Text::Estimate::kLineHeight));
    // No text measures zero in both directions, not one empty line high.
    t->SetText("");
    EXPECT_EQ(t->PreferredSize(), Vec2(0, 0));

    // This measurer returns the character count as the width, so the three characters below give 3
    // where their five bytes would give 5.
    Text::SetMeasurer(
        [](std::u32string_view chars, float size) { return Vec2(static_cast<float>(chars.size()), size); });
    t->SetText("\xC3\xA9t\xC3\xA9");
    EXPECT_EQ(t->PreferredSize(), Vec2(3, 64));
    // Without this, labels in later tests would be measured by the lambda instead of the estimate.
    Text::SetMeasurer(nullptr);
}

TEST_F(TextLabel, DataSetsTextSizeColourAndAlignment) {
    SceneObject* root = Build(R"({"name": "Hud", "components": [{"type": "Canvas"}],
        "children": [{"name": "Caption", "components": [{"type": "Text", "text": "Go to ", "fontSize": 48,
            "color": [1, 0.5, 0], "alignment": "MiddleCenter", "raycastTarget": false}]}]})");
    ASSERT_TRUE(root) << ::testing::PrintToString(errors);
    auto* t = root->Find("Caption")->GetComponent<Text>();
    EXPECT_EQ(t->GetText(), "Go to ");
    EXPECT_EQ(t->fontSize, 48);
    EXPECT_EQ(t->alignment, Text::Alignment::MiddleCenter);
    // The data gives three colour components, and the missing alpha becomes 1.
    EXPECT_EQ(t->CharacterColor(0), (Color{1, 0.5f, 0, 1}));
    EXPECT_FALSE(t->raycastTarget);
}
