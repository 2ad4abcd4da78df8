#include "platform/animation/AnimationCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace zv {
namespace {

using Key = AnimationCurve::Keyframe;
using Wrap = AnimationCurve::WrapMode;
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kEps = 1e-5f;

// Every key has a different in and out tangent, so reading the wrong side of a key changes the result, and
// the first interval is 2 s long, so a tangent left unscaled by the interval does too.
AnimationCurve ThreeKeys() {
    return AnimationCurve({
        {0, 0, 100, 2},
        {2, 4, -1, 3},
        {3, 1, 0, -50},
    });
}

TEST(AnimationCurve, HermiteBetweenKeysMatchesHandComputedValues) {
    AnimationCurve c = ThreeKeys();
    // h00 = 2s^3-3s^2+1, h10 = s^3-2s^2+s, h01 = -2s^3+3s^2, h11 = s^3-s^2; m0 = out0*dt, m1 = in1*dt.
    // First segment: dt = 2, m0 = 2*2 = 4, m1 = -1*2 = -2.
    // t=1, s=0.5: h = (0.5, 0.125, 0.5, -0.125) -> 0.125*4 + 0.5*4 + (-0.125)(-2) = 0.5 + 2 + 0.25 = 2.75
    EXPECT_NEAR(c.Evaluate(1.0f), 2.75f, kEps);
    // t=0.5, s=0.25: h = (0.84375, 0.140625, 0.15625, -0.046875)
    //   -> 0.140625*4 + 0.15625*4 + (-0.046875)(-2) = 0.5625 + 0.625 + 0.09375 = 1.28125
    EXPECT_NEAR(c.Evaluate(0.5f), 1.28125f, kEps);
    // Second segment: dt = 1, m0 = 3, m1 = 0. t=2.5, s=0.5: 0.5*4 + 0.125*3 + 0.5*1 + 0 = 2.875
    EXPECT_NEAR(c.Evaluate(2.5f), 2.875f, kEps);
    // On a key the curve passes through its value.
    EXPECT_FLOAT_EQ(c.Evaluate(2.0f), 4.0f);
}

TEST(AnimationCurve, ClampsToEndValuesOutsideTheKeys) {
    AnimationCurve c = ThreeKeys();
    EXPECT_FLOAT_EQ(c.Evaluate(-5.0f), 0.0f);
    EXPECT_FLOAT_EQ(c.Evaluate(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(c.Evaluate(3.0f), 1.0f);
    EXPECT_FLOAT_EQ(c.Evaluate(1e9f), 1.0f);
    EXPECT_FLOAT_EQ(c.Evaluate(-kInf), 0.0f);
}

TEST(AnimationCurve, EmptyAndSingleKeyCurves) {
    AnimationCurve empty;
    EXPECT_EQ(empty.Evaluate(0.5f), 0.0f);

    AnimationCurve one({{2, 7, 5, 5}});
    one.preWrapMode = Wrap::Loop;
    one.postWrapMode = Wrap::PingPong;
    for (float t : {-10.0f, 2.0f, 2.5f, 100.0f}) EXPECT_EQ(one.Evaluate(t), 7.0f) << "t=" << t;
}

TEST(AnimationCurve, InfiniteTangentHoldsTheLeftValue) {
    // Either side of the segment being infinite makes it a step; the next key's value appears on that key.
    for (auto [out0, in1] : {std::pair{kInf, 0.0f}, {0.0f, kInf}, {-kInf, 0.0f}}) {
        AnimationCurve c({{0, 1, 0, out0}, {1, 5, in1, 0}, {2, 3, 0, 0}});
        EXPECT_EQ(c.Evaluate(0.0f), 1.0f);
        EXPECT_EQ(c.Evaluate(0.5f), 1.0f);
        EXPECT_EQ(c.Evaluate(0.999f), 1.0f);
        EXPECT_EQ(c.Evaluate(1.0f), 5.0f);
        // Only that segment steps.
        EXPECT_NEAR(c.Evaluate(1.5f), 4.0f, kEps);
    }
}

TEST(AnimationCurve, KeysSharingATimeMakeAJump) {
    AnimationCurve c({{0, 0, 0, 0}, {1, 0, 0, 0}, {1, 10, 0, 0}, {2, 10, 0, 0}});
    EXPECT_NEAR(c.Evaluate(0.999f), 0.0f, kEps);
    EXPECT_EQ(c.Evaluate(1.0f), 10.0f);
    EXPECT_EQ(c.Evaluate(1.5f), 10.0f);

    // All keys at one time: nothing to wrap over, and no division by the zero length.
    AnimationCurve flat({{1, 5, 0, 0}, {1, 7, 0, 0}});
    flat.preWrapMode = flat.postWrapMode = Wrap::Loop;
    EXPECT_EQ(flat.Evaluate(0.0f), 5.0f);
    EXPECT_EQ(flat.Evaluate(3.0f), 7.0f);
}

TEST(AnimationCurve, KeysAreKeptInTimeOrder) {
    // Given out of order, then added to in the middle and at an existing time.
    AnimationCurve c({{2, 4, 0, 0}, {0, 0, 0, 0}});
    EXPECT_EQ(c.AddKey({1, 9, 0, 0}), 1);
    EXPECT_EQ(c.AddKey({2, 6, 0, 0}), 3);
    ASSERT_EQ(c.keys.size(), 4u);
    EXPECT_EQ(c.keys[0].time, 0.0f);
    EXPECT_EQ(c.keys[1].value, 9.0f);
    EXPECT_EQ(c.keys[2].value, 4.0f);
    EXPECT_EQ(c.keys[3].value, 6.0f);
    EXPECT_EQ(c.Evaluate(1.0f), 9.0f);
    EXPECT_EQ(c.Evaluate(5.0f), 6.0f);

    // A loader fills the keys directly, then sorts; equal times keep their order.
    AnimationCurve loaded;
    loaded.keys = {{3, 1, 0, 0}, {1, 2, 0, 0}, {3, 5, 0, 0}};
    loaded.SortKeys();
    EXPECT_EQ(loaded.keys[0].value, 2.0f);
    EXPECT_EQ(loaded.keys[1].value, 1.0f);
    EXPECT_EQ(loaded.keys[2].value, 5.0f);
}

TEST(AnimationCurve, Factories) {
    struct Case {
        const char* name;
        AnimationCurve curve;
        float t, expected;
    };
    const Case cases[] = {
        {"linear mid", AnimationCurve::Linear(1, 2, 3, 6), 2.0f, 4.0f},
        {"linear quarter", AnimationCurve::Linear(1, 2, 3, 6), 1.5f, 3.0f},
        {"linear clamps", AnimationCurve::Linear(1, 2, 3, 6), 9.0f, 6.0f},
        {"linear reversed times", AnimationCurve::Linear(3, 6, 1, 2), 2.5f, 5.0f},
        {"linear zero length", AnimationCurve::Linear(1, 2, 1, 6), 5.0f, 2.0f},
        // Flat tangents give smoothstep: 3s^2 - 2s^3 at s=0.25 is 0.1875 - 0.03125 = 0.15625.
        {"ease quarter", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.25f, 0.15625f},
        {"ease scaled", AnimationCurve::EaseInOut(0, 10, 2, 20), 0.5f, 11.5625f},
        {"ease zero length", AnimationCurve::EaseInOut(1, 3, 1, 6), 0.0f, 3.0f},
        {"constant inside", AnimationCurve::Constant(0, 2, 5), 1.3f, 5.0f},
        {"constant before", AnimationCurve::Constant(0, 2, 5), -1.0f, 5.0f},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.t), c.expected, kEps) << c.name;

    AnimationCurve lin = AnimationCurve::Linear(1, 2, 3, 6);
    ASSERT_EQ(lin.keys.size(), 2u);
    EXPECT_EQ(lin.keys[0].outTangent, 2.0f);
    EXPECT_EQ(lin.keys[1].inTangent, 2.0f);
}

TEST(AnimationCurve, WrapModes) {
    // Keys from t=1 to t=3 (length 2) rising 0 -> 4, so a wrap that forgets the first key's time is off.
    struct Case {
        Wrap pre, post;
        float t, expected;
    };
    const Case cases[] = {
        {Wrap::Clamp, Wrap::Loop, 3.5f, 1.0f},       // -> 1.5
        {Wrap::Clamp, Wrap::Loop, 8.0f, 2.0f},       // -> 2
        {Wrap::Loop, Wrap::Clamp, 0.5f, 3.0f},       // -> 2.5
        {Wrap::Loop, Wrap::Clamp, -2.5f, 1.0f},      // two periods on: -> 1.5
        {Wrap::Clamp, Wrap::PingPong, 3.5f, 3.0f},   // back down: -> 2.5
        {Wrap::Clamp, Wrap::PingPong, 4.5f, 1.0f},   // -> 1.5
        {Wrap::Clamp, Wrap::PingPong, 5.5f, 1.0f},   // up again: -> 1.5
        {Wrap::PingPong, Wrap::Clamp, 0.5f, 1.0f},   // mirrored: -> 1.5
        {Wrap::PingPong, Wrap::Clamp, -1.5f, 3.0f},  // -> 2.5
        // Each end follows its own mode.
        {Wrap::Loop, Wrap::Clamp, 5.0f, 4.0f},
        {Wrap::Clamp, Wrap::Loop, -0.5f, 0.0f},
    };
    for (const Case& c : cases) {
        AnimationCurve curve = AnimationCurve::Linear(1, 0, 3, 4);
        curve.preWrapMode = c.pre;
        curve.postWrapMode = c.post;
        EXPECT_NEAR(curve.Evaluate(c.t), c.expected, kEps)
            << "pre " << int(c.pre) << " post " << int(c.post) << " t=" << c.t;
    }
}

TEST(AnimationCurve, NonFiniteTimesGiveFiniteValues) {
    AnimationCurve c = AnimationCurve::Linear(1, 0, 3, 4);
    c.preWrapMode = Wrap::Loop;
    c.postWrapMode = Wrap::PingPong;
    for (float t : {kInf, -kInf, std::numeric_limits<float>::quiet_NaN()})
        EXPECT_TRUE(std::isfinite(c.Evaluate(t))) << "t=" << t;
}

}  // namespace
}  // namespace zv
