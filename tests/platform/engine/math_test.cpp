/*
 * Checks the math helpers against worked values, which also fixes their conventions: angles are in
 * degrees, positive yaw turns forward to the right and positive pitch tips it down. Results that
 * may be inexact are compared within a tolerance.
 */
#include "platform/engine/Math.h"

#include <gtest/gtest.h>

using namespace zv;

TEST(Math, EulerRoundTripsAndYawTurnsForwardToRight) {
    const Vec3 cases[] = {{0, 0, 0}, {0, 90, 0}, {30, 45, 10}, {350, 200, 5}, {80, 10, 300}, {10, 359, 0}};
    for (const Vec3& e : cases) {
        Quat q = math::Euler(e);
        Vec3 back = math::EulerAngles(q);
        // One rotation can be written with different angles, so the rotations are compared, not
        // the numbers.
        EXPECT_TRUE(math::SameRotation(math::Euler(back), q)) << e.x << "," << e.y << "," << e.z;
    }
    Vec3 f = math::Euler(0, 90, 0) * Axis::Forward;
    EXPECT_NEAR(glm::distance(f, Axis::Right), 0.0f, 1e-5f);
    // Positive pitch tips forward downwards, as a camera looking down.
    Vec3 down = math::Euler(90, 0, 0) * Axis::Forward;
    EXPECT_NEAR(down.y, -1.0f, 1e-5f);
}

TEST(Math, LookRotationAndRotateTowards) {
    Quat q = math::LookRotation({1, 0, 0});
    EXPECT_NEAR(math::EulerAngles(q).y, 90.0f, 1e-3f);
    Quat from = math::Identity();
    Quat step = math::RotateTowards(from, q, 30.0f);
    EXPECT_NEAR(math::Angle(from, step), 30.0f, 1e-2f);
    // The turn is only 90 degrees, so a step of 500 stops at the target.
    EXPECT_TRUE(math::SameRotation(math::RotateTowards(from, q, 500.0f), q));
}

TEST(Math, ScalarHelpers) {
    struct Case {
        float a, b, expected;
    };
    // The short way round, with its sign: 10 to 350 is -20, not 340.
    for (auto c : {Case{10, 350, -20}, Case{350, 10, 20}, Case{0, 180, 180}, Case{90, 90, 0}})
        EXPECT_FLOAT_EQ(math::DeltaAngle(c.a, c.b), c.expected);
    EXPECT_FLOAT_EQ(math::PingPong(1.5f, 1.0f), 0.5f);
    EXPECT_FLOAT_EQ(math::Repeat(-0.5f, 2.0f), 1.5f);
    EXPECT_FLOAT_EQ(math::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_FLOAT_EQ(math::MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
    EXPECT_EQ(math::FloorMod(-1, 6), 5);
    EXPECT_EQ(math::FloorMod(13, 6), 1);
    // A modulus of 0 gives 0 instead of a division by zero.
    EXPECT_EQ(math::FloorMod(3, 0), 0);
    EXPECT_FLOAT_EQ(math::SmoothStep01(0.5f), 0.5f);
    EXPECT_TRUE(math::Arrived(Vec3(1, 1, 1), Vec3(1, 1, 1 + 1e-6f)));
    EXPECT_FALSE(math::Arrived(Vec3(1, 1, 1), Vec3(1, 1, 1.001f)));
    Vec3 moved = math::MoveTowards(Vec3(0, 0, 0), Vec3(0, 0, 10), 4.0f);
    EXPECT_FLOAT_EQ(moved.z, 4.0f);
}
