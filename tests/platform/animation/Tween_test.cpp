#include "platform/animation/Tween.h"

#include <gtest/gtest.h>

#include <limits>

namespace zv {
namespace {

constexpr float kEps = 1e-5f;

TEST(Tween, Progress) {
    struct Case {
        float elapsed, duration, expected;
    };
    const Case cases[] = {
        {0, 2, 0},
        {1, 2, 0.5f},
        {2, 2, 1},
        {3, 2, 1},   // clamped above
        {-1, 2, 0},  // not started yet
        {0, 0, 1},
        {-1, 0, 1},
        {1, -1, 1},  // no duration: already done
        {std::numeric_limits<float>::quiet_NaN(), 2, 0},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(tween::Progress(c.elapsed, c.duration), c.expected) << c.elapsed << " / " << c.duration;
}

TEST(Tween, CurveWeightIsClamped) {
    // Overshoots both ends: -1 at the start, 2 at the end.
    AnimationCurve overshoot = AnimationCurve::Linear(0, -1, 1, 2);
    EXPECT_EQ(tween::Blend(10.0f, 20.0f, overshoot, 0, 4), 10.0f);
    EXPECT_EQ(tween::Blend(10.0f, 20.0f, overshoot, 4, 4), 20.0f);
    // Progress 0.5 -> curve 0.5.
    EXPECT_NEAR(tween::Blend(10.0f, 20.0f, overshoot, 2, 4), 15.0f, kEps);
    // Progress 0.25 of an ease-in-out is 0.15625.
    EXPECT_NEAR(tween::Blend(0.0f, 8.0f, AnimationCurve::EaseInOut(0, 0, 1, 1), 1, 4), 1.25f, kEps);
}

TEST(Tween, BlendEndsExactlyOnItsEndpoints) {
    // a + (b - a) * 1 loses b's low bits when a is large; arrival checks need b itself.
    const Vec3 a{1000.0f, -2000.0f, 3000.0f}, b{0.1f, 0.2f, 0.3f};
    AnimationCurve linear = AnimationCurve::Linear(0, 0, 1, 1);
    EXPECT_EQ(tween::Blend(a, b, linear, 1.0f, 1.0f), b);
    EXPECT_EQ(tween::Blend(a, b, linear, 0.0f, 1.0f), a);
    EXPECT_EQ(tween::Blend(a, b, linear, 5.0f, 0.0f), b);
    EXPECT_EQ(tween::Blend(3000.0f, 0.1f, linear, 1.0f, 1.0f), 0.1f);
    Vec3 mid = tween::Blend(Vec3{0, 0, 0}, Vec3{2, 4, 6}, linear, 0.5f, 2.0f);
    EXPECT_NEAR(mid.x, 0.5f, kEps);
    EXPECT_NEAR(mid.y, 1.0f, kEps);
    EXPECT_NEAR(mid.z, 1.5f, kEps);
}

TEST(Tween, QuatBlendsAlongTheShorterArc) {
    AnimationCurve linear = AnimationCurve::Linear(0, 0, 1, 1);
    const Quat a = glm::angleAxis(0.0f, Vec3{0, 1, 0});
    const Quat b = glm::angleAxis(glm::radians(90.0f), Vec3{0, 1, 0});
    const Quat halfway = glm::angleAxis(glm::radians(45.0f), Vec3{0, 1, 0});
    // -b is the same rotation; the long way round would pass through 135 degrees instead of 45.
    for (const Quat& target : {b, -b}) {
        Quat q = tween::Blend(a, target, linear, 1.0f, 2.0f);
        EXPECT_NEAR(std::abs(glm::dot(q, halfway)), 1.0f, kEps);
        EXPECT_NEAR(glm::length(q), 1.0f, kEps);
        // The end is the caller's own quaternion, sign included.
        Quat end = tween::Blend(a, target, linear, 2.0f, 2.0f);
        EXPECT_EQ(end, target);
    }
}

TEST(Tween, Timer) {
    tween::Timer timer;
    EXPECT_TRUE(timer.Done());  // no duration yet
    timer.Restart(2.0f);
    EXPECT_FALSE(timer.Done());
    timer.Tick(0.5f);
    EXPECT_FLOAT_EQ(timer.Progress(), 0.25f);
    timer.Tick(2.0f);
    EXPECT_FLOAT_EQ(timer.Progress(), 1.0f);
    EXPECT_TRUE(timer.Done());
    timer.Restart(1.0f);
    EXPECT_EQ(timer.elapsed, 0.0f);
    EXPECT_FALSE(timer.Done());
}

}  // namespace
}  // namespace zv
