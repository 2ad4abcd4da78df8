/*
 * Checks how a gradient turns a time into a colour when colour keys and alpha keys are held in two
 * separate lists. The tests build gradients with known keys in Blend or Fixed mode, evaluate them
 * and compare every channel with hand-worked values, including missing lists and times outside 0
 * to 1.
 */
#include "platform/animation/Gradient.h"

#include <gtest/gtest.h>

namespace zv {
namespace {

constexpr float kEps = 1e-5f;

void ExpectColor(const Color& actual, const Color& expected, const char* what) {
    EXPECT_NEAR(actual.r, expected.r, kEps) << what;
    EXPECT_NEAR(actual.g, expected.g, kEps) << what;
    EXPECT_NEAR(actual.b, expected.b, kEps) << what;
    EXPECT_NEAR(actual.a, expected.a, kEps) << what;
}

TEST(Gradient, NoKeysIsOpaqueWhite) {
    Gradient g;
    EXPECT_EQ(g.Evaluate(0.3f), Color::White());
    for (auto mode : {Gradient::Mode::Blend, Gradient::Mode::Fixed}) {
        Gradient onlyAlpha({}, {{0, 0.25f}}, mode);
        ExpectColor(onlyAlpha.Evaluate(0.5f), {1, 1, 1, 0.25f}, "alpha keys only");
        // The colour key's alpha of 0 is ignored; with no alpha keys the result is opaque.
        Gradient onlyColor({{0, {0.2f, 0.4f, 0.6f, 0.0f}}}, {}, mode);
        ExpectColor(onlyColor.Evaluate(0.5f), {0.2f, 0.4f, 0.6f, 1}, "colour keys only");
    }
}

TEST(Gradient, BlendInterpolatesColourAndAlphaOnTheirOwnKeys) {
    // Colour keys' own alpha (0.1) must not leak into the result. Given out of order to check sorting.
    Gradient g({{1.0f, {0, 0, 1, 0.1f}}, {0.0f, {1, 0, 0, 0.1f}}}, {{0.75f, 0.0f}, {0.25f, 1.0f}});
    struct Case {
        float t;
        Color expected;
    };
    // At 0.625 alpha is (0.625 - 0.25) / 0.5 = 0.75 of the way from 1 to 0, so 0.25, while red is
    // 1 - 0.625 = 0.375.
    const Case cases[] = {
        {0.0f, {1, 0, 0, 1}},          {0.1f, {0.9f, 0, 0.1f, 1}},  // before the first alpha key
        {0.5f, {0.5f, 0, 0.5f, 0.5f}}, {0.625f, {0.375f, 0, 0.625f, 0.25f}},
        {0.9f, {0.1f, 0, 0.9f, 0}},  // after the last alpha key
        {1.0f, {0, 0, 1, 0}},
    };
    for (const Case& c : cases) ExpectColor(g.Evaluate(c.t), c.expected, std::to_string(c.t).c_str());
}

TEST(Gradient, FixedTakesTheFirstKeyAtOrAfterTheTime) {
    const Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1};
    Gradient g({{0.3f, red}, {0.6f, green}, {0.9f, blue}}, {{0.5f, 0.2f}, {0.8f, 0.6f}}, Gradient::Mode::Fixed);
    struct Case {
        float t;
        Color rgb;
        float alpha;
    };
    // At 0.55 the next colour key is 0.6 (green) and the next alpha key is 0.8. At 0.95 no key
    // follows, so the last of each list holds.
    const Case cases[] = {
        {0.0f, red, 0.2f},    {0.3f, red, 0.2f},   {0.31f, green, 0.2f}, {0.5f, green, 0.2f},
        {0.55f, green, 0.6f}, {0.6f, green, 0.6f}, {0.7f, blue, 0.6f},   {0.95f, blue, 0.6f},
    };
    for (const Case& c : cases) {
        Color expected = c.rgb;
        expected.a = c.alpha;
        ExpectColor(g.Evaluate(c.t), expected, std::to_string(c.t).c_str());
    }
}

TEST(Gradient, TimeIsClampedToTheUnitRange) {
    // Keys reach past 1, so only clamping the time keeps the far key out of reach.
    Gradient g({{0, Color::Black()}, {2, Color::White()}}, {{0, 0}, {2, 1}});
    // 5 becomes 1, halfway between the keys at 0 and 2, hence 0.5 in each channel.
    ExpectColor(g.Evaluate(5.0f), {0.5f, 0.5f, 0.5f, 0.5f}, "past 1");
    ExpectColor(g.Evaluate(-5.0f), {0, 0, 0, 0}, "before 0");
}

}  // namespace
}  // namespace zv
