/*
 * Checks the small text widgets: typing that fades letters in, a counter that plays queued
 * numbers, risers that return to a pool and rainbow colouring. Tests build a bare text object, add
 * one widget to it, feed it and step frames, then read back the text, the letter colours or the
 * position. Pure calculations such as CharacterAlpha and GradientTime are also called directly,
 * which pins their numbers without the clock.
 */
#include "UiFixture.h"

#include "platform/ui/Text.h"
#include "ui/RainbowText.h"
#include "ui/ScoreRiser.h"
#include "ui/UINumberUpdateAndAnim.h"
#include "ui/UITalkText.h"

#include <vector>

using namespace zv;
using namespace zv::test;

class WidgetsTest : public UiFixture {
protected:
    Text* TextObject(const std::string& name, bool active = true) {
        SceneObject* o = Make(name);
        // Switched off before the components are added, so a widget put on a hidden object starts
        // out hidden.
        o->SetActive(active);
        o->AddComponent<RectTransform>();
        return o->AddComponent<Text>();
    }
    // Gives the letters' alphas as whole numbers from 0 to 255. Adding 0.5 rounds to the nearest:
    // 0.5 becomes 127.5 and then 128.
    static std::vector<int> Alphas(const Text* text) {
        std::vector<int> out;
        for (const Color& c : text->CharacterColors()) out.push_back(static_cast<int>(c.a * 255.0f + 0.5f));
        return out;
    }
};

struct AlphaCase {
    float p;
    std::vector<int> alphas;  // four characters
};

// 0-based: floor(p) letters are fully in, the next one fades in, and p = count stays in range.
TEST_F(WidgetsTest, TypedLetterAlphaFollowsTheRevealedShare) {
    const AlphaCase cases[] = {
        {0.0f, {0, 0, 0, 0}},       {0.5f, {128, 0, 0, 0}},      {1.0f, {255, 0, 0, 0}},
        {2.5f, {255, 255, 128, 0}}, {3.2f, {255, 255, 255, 51}}, {4.0f, {255, 255, 255, 255}},
    };
    for (const AlphaCase& c : cases) {
        std::vector<int> got;
        // The letter's share is p minus its index, held between 0 and 1. At p = 3.2 letter 3 has
        // 0.2, and 0.2 * 255 = 51.
        for (int i = 0; i < 4; ++i) got.push_back(UITalkText::CharacterAlpha(i, c.p));
        EXPECT_EQ(got, c.alphas) << "p = " << c.p;
    }
}

TEST_F(WidgetsTest, TypingRevealsOverTheTalkTimeAndATapEndsIt) {
    Text* text = TextObject("Speech");
    auto* talk = text->Owner()->AddComponent<UITalkText>();
    // The time for the whole line, not for a letter: 0.4 s is 24 frames, shared by four characters
    // with the space counted in.
    talk->totalTalkTime = 0.4f;
    talk->SpeakNewText("a bc");
    EXPECT_EQ(Alphas(text), (std::vector<int>{0, 255, 0, 0})) << "visible letters start clear; spaces untouched";
    Step(13);  // one frame's pause, then 12 frames = 0.2 s: half of four characters
    EXPECT_EQ(Alphas(text), (std::vector<int>{255, 255, 0, 0}));
    Step(13);
    EXPECT_EQ(Alphas(text), (std::vector<int>{255, 255, 255, 255}));
    EXPECT_FALSE(talk->typing);

    talk->SpeakNewText("abcdef");
    Step(3);
    // Pressing is enough; the line is completed without waiting for the release.
    Press({10, 10});
    Step();
    EXPECT_EQ(Alphas(text), (std::vector<int>(6, 255)));
    EXPECT_FALSE(talk->typing);
}

TEST_F(WidgetsTest, SpeechGivenWhileHiddenIsTypedOnceShownAndClearingDropsIt) {
    Text* text = TextObject("Speech", false);
    auto* talk = text->Owner()->AddComponent<UITalkText>();
    talk->SpeakNewText("Hello");
    EXPECT_TRUE(talk->pending);
    // Activation starts the pending line at once, with no frame in between.
    text->Owner()->SetActive(true);
    EXPECT_EQ(text->GetText(), "Hello");
    EXPECT_TRUE(talk->typing);
    Step(40);
    EXPECT_EQ(Alphas(text), (std::vector<int>(5, 255)));

    text->Owner()->SetActive(false);  // disabling clears
    EXPECT_EQ(text->GetText(), UITalkText::blankSpeech);
    talk->SpeakNewText("Later");
    // Cleared while still waiting to be shown, so the activation below must find nothing to type.
    talk->ClearText();
    text->Owner()->SetActive(true);
    EXPECT_EQ(text->GetText(), UITalkText::blankSpeech);
}

// A second line while the first still types starts its own typing from the first letter.
TEST_F(WidgetsTest, ANewLineDuringTypingTypesFromItsStart) {
    Text* text = TextObject("Speech");
    auto* talk = text->Owner()->AddComponent<UITalkText>();
    talk->SpeakNewText("abcd");
    Step(25);
    talk->SpeakNewText("wxyz");
    Step(2);
    // Had the new line taken over the first one's progress, its last letter could already be
    // partly in.
    EXPECT_EQ(Alphas(text)[3], 0);
}

struct FormatCase {
    UINumberUpdateAndAnim::Format format;
    int number;
    const char* shown;
};

TEST_F(WidgetsTest, NumberFormats) {
    // Time is minutes and two-digit seconds: 125 is 2 * 60 + 5, so "2:05". The added strings are
    // set for all the cases, and Score and Time must leave them out.
    const FormatCase cases[] = {
        {UINumberUpdateAndAnim::Format::Score, 42, "42"},
        {UINumberUpdateAndAnim::Format::Time, 125, "2:05"},
        {UINumberUpdateAndAnim::Format::Time, 59, "0:59"},
        {UINumberUpdateAndAnim::Format::TextBefore, 3, "x3"},
        {UINumberUpdateAndAnim::Format::TextAfter, 3, "3%"},
        {UINumberUpdateAndAnim::Format::TextBeforeAndAfter, 3, "x3%"},
    };
    Text* text = TextObject("Count");
    auto* counter = text->Owner()->AddComponent<UINumberUpdateAndAnim>();
    counter->addStringBefore = "x";
    counter->addStringAfter = "%";
    for (const FormatCase& c : cases) {
        counter->format = c.format;
        EXPECT_EQ(counter->FormatNumber(c.number), c.shown);
    }
}

TEST_F(WidgetsTest, QueuedNumbersPlayInTurnFasterWhileManyWaitAndEndOnTheLast) {
    Text* text = TextObject("Count");
    auto* counter = text->Owner()->AddComponent<UINumberUpdateAndAnim>();
    std::vector<std::string> seen;
    // All four arrive before any frame, so the first plays while the other three wait.
    for (int n : {1, 2, 3, 4}) counter->UpdateText(n);
    int frames = 0;
    // The expected 0.3 s + 0.6 s come to 54 frames; 200 is only a stop for a queue that does not
    // empty.
    for (; counter->animInProgress && frames < 200; ++frames) {
        if (seen.empty() || seen.back() != text->GetText()) seen.push_back(text->GetText());
        Step();
    }
    // The last change may come on the very step that ends the animation, after the loop's final
    // look at the text.
    if (seen.back() != text->GetText()) seen.push_back(text->GetText());
    EXPECT_EQ(seen, (std::vector<std::string>{"", "1", "2", "3", "4"}));
    // Two changes at half of 0.3 s, two at the full 0.3 s.
    EXPECT_NEAR(frames, Frames(0.15f * 2 + 0.3f * 2), 2);
    EXPECT_EQ(counter->currentNumber, 4);
}

TEST_F(WidgetsTest, NumbersGivenWhileHiddenPlayWhenShown) {
    Text* text = TextObject("Count", false);
    auto* counter = text->Owner()->AddComponent<UINumberUpdateAndAnim>();
    counter->UpdateText(7);
    // Long enough for a change to have played, yet the text stays empty. The number must wait in
    // the queue and not be used up unseen.
    Step(30);
    EXPECT_EQ(text->GetText(), "");
    text->Owner()->SetActive(true);
    Step(30);
    EXPECT_EQ(text->GetText(), "7");
}

TEST_F(WidgetsTest, MissingTextOrRectIsLogged) {
    SceneObject* o = Make("Bare");
    // The warnings come as the component is added, so no step is needed.
    o->AddComponent<UINumberUpdateAndAnim>();
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "numberText not found on Bare"));
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "RectTransform not found on Bare"));
}

TEST_F(WidgetsTest, RiserRisesThenGoesBackToThePool) {
    // Counts the factory's runs; it must still be 1 at the end, which shows that the riser was
    // reused.
    int made = 0;
    Text* text = nullptr;
    Pools::missRiserPool = std::make_unique<ObjectPool>([&]() -> SceneObject* {
        ++made;
        text = TextObject("Miss");
        text->Owner()->AddComponent<ScoreRiser>();
        return text->Owner();
    });
    auto* riser = Pools::Take(Pools::Pool::missRiser)->GetComponent<ScoreRiser>();
    riser->InitializeRiser({100, 200}, "Miss", 64);
    EXPECT_EQ(text->GetText(), "Miss");
    EXPECT_EQ(text->fontSize, 64);
    Step(15);
    // Half of the 30-frame rise, so half of its 150 units.
    EXPECT_NEAR(text->Rect()->anchoredPosition.y, 200 + 75, 3);
    EXPECT_EQ(text->Rect()->anchoredPosition.x, 100);
    riser->InitializeRiser({0, 0}, "Miss", 64);  // again while rising: restarts
    // 44 frames since the first start but 29 since the second. Without a restart the riser would
    // be back in the pool by now.
    Step(29);
    EXPECT_EQ(Pools::missRiserPool->IdleCount(), 0);
    Step(2);
    EXPECT_EQ(Pools::missRiserPool->IdleCount(), 1);
    EXPECT_FALSE(riser->Owner()->ActiveSelf());
    EXPECT_NEAR(text->Rect()->anchoredPosition.y, 150, 1e-3);
    EXPECT_EQ(Pools::Take(Pools::Pool::missRiser), riser->Owner());
    EXPECT_EQ(made, 1);
    // The factory refers to this test's locals, so the pool has to go before they do.
    Pools::missRiserPool.reset();

    // Placed by hand, outside any pool: it still leaves the screen.
    Text* loose = TextObject("Loose");
    auto* alone = loose->Owner()->AddComponent<ScoreRiser>();
    alone->InitializeRiser({0, 0}, "Miss", 64);
    Step(31);
    EXPECT_FALSE(loose->Owner()->ActiveSelf());

    SceneObject* bare = Make("Bare");
    bare->AddComponent<ScoreRiser>()->InitializeRiser({0, 0}, "Miss", 64);
    Step();
    EXPECT_EQ(scene->Find("Bare"), nullptr) << "a riser without its parts removes itself";
}

TEST_F(WidgetsTest, RainbowColoursFollowATriangleWaveAlongTheText) {
    EXPECT_FLOAT_EQ(RainbowText::GradientTime(0, 2, 0), 0);
    EXPECT_FLOAT_EQ(RainbowText::GradientTime(0, 2, 7), 1);
    // The wave climbs for 7 steps and falls for 7, so letter 10 is at (14 - 10) / 7. Time adds to
    // the place: 1.5 s at speed 2 moves it by 3 steps.
    EXPECT_FLOAT_EQ(RainbowText::GradientTime(0, 2, 10), 4.0f / 7);
    EXPECT_FLOAT_EQ(RainbowText::GradientTime(1.5, 2, 0), 3.0f / 7) << "time moves the wave";
    EXPECT_FLOAT_EQ(RainbowText::GradientTime(0, 2, 14), 0) << "period 14";

    Text* text = TextObject("Title");
    auto* rainbow = text->Owner()->AddComponent<RainbowText>();
    // Pure red to pure blue, so red shows 1 - t and blue shows t.
    rainbow->colorGradient = Gradient({{0, Color{1, 0, 0, 1}}, {1, Color{0, 0, 1, 1}}}, {{0, 1}, {1, 1}});
    rainbow->m_TextGUIComponent = text;
    text->SetText("RAINBOW!");
    rainbow->Paint(*text);
    // Read with no step since Paint, so both use the same time.
    const double now = engine.GameTime();
    for (int i = 0; i < 8; ++i) {
        const float t = RainbowText::GradientTime(now, 2, i);
        const Color c = text->CharacterColor(i);
        // The expected values are rounded to whole steps of 255. For t = 3/7, red is 145.7 and
        // becomes 146, and blue is 109.3 and becomes 109.
        EXPECT_NEAR(c.r * 255, std::round((1 - t) * 255), 1e-3) << i;
        EXPECT_NEAR(c.b * 255, std::round(t * 255), 1e-3) << i;
    }
}
