/*
 * Stateless scalar, vector and quaternion helpers that take and return angles in degrees. Repeat
 * underlies the angle code: DeltaAngle builds on it, MoveTowardsAngle on DeltaAngle, and
 * EulerAngles wraps its results through it. Degenerate input such as equal bounds or a zero-length
 * axis gets a fixed result instead of a division by zero.
 */
#include "platform/engine/Math.h"

#include <glm/gtc/matrix_transform.hpp>

namespace zv::math {

float InverseLerp(float a, float b, float v) {
    if (a == b) return 0.0f;
    return Clamp01((v - a) / (b - a));
}

float SmoothStep01(float t) {
    t = Clamp01(t);
    return t * t * (3.0f - 2.0f * t);
}

float Repeat(float x, float length) {
    if (length <= 0.0f) return 0.0f;
    // Floor brings negative x into range: Repeat(-30, 360) is -30 + 360 = 330. The clamp catches
    // rounding that lands just outside.
    return Clamp(x - std::floor(x / length) * length, 0.0f, length);
}

float PingPong(float t, float length) {
    if (length <= 0.0f) return 0.0f;
    t = Repeat(t, length * 2.0f);
    // With length 3, t = 4 is past the turn and gives 3 - |4 - 3| = 2.
    return length - std::fabs(t - length);
}

float DeltaAngle(float from, float to) {
    float d = Repeat(to - from, 360.0f);
    // From 350 to 10 the wrapped difference is 20; from 10 to 350 it is 340, which becomes -20.
    if (d > 180.0f) d -= 360.0f;
    return d;
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    // Aims at current + delta rather than target to go the short way: 350 towards 10 by 5 gives
    // 355. The result is not wrapped.
    return MoveTowards(current, current + delta, maxDelta);
}

bool Approximately(float a, float b) {
    float scale = std::fmax(1e-6f * std::fmax(std::fabs(a), std::fabs(b)), 1.1920929e-7f * 8.0f);
    return std::fabs(b - a) < scale;
}

int FloorMod(int value, int divisor) {
    if (divisor == 0) return 0;
    int r = value % divisor;
    // In C++ -1 % 4 is -1; adding the divisor gives 3.
    if (r != 0 && ((r < 0) != (divisor < 0))) r += divisor;
    return r;
}

Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDistance) {
    Vec3 d = target - current;
    float sqr = glm::dot(d, d);
    if (sqr == 0.0f || (maxDistance >= 0.0f && sqr <= maxDistance * maxDistance)) return target;
    return current + d / std::sqrt(sqr) * maxDistance;
}

Vec3 Lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * Clamp01(t); }

float SqrDistance(const Vec3& a, const Vec3& b) {
    Vec3 d = a - b;
    return glm::dot(d, d);
}

bool Arrived(const Vec3& a, const Vec3& b) { return SqrDistance(a, b) < kArrivalSqr; }

Quat AngleAxis(float degrees, const Vec3& axis) {
    float len = glm::length(axis);
    if (len == 0.0f) return Identity();
    return glm::angleAxis(degrees * kDeg2Rad, axis / len);
}

Quat Euler(const Vec3& d) {
    return AngleAxis(d.y, Axis::Up) * AngleAxis(d.x, Axis::Right) * AngleAxis(d.z, Axis::Forward);
}

static float Wrap360(float deg) {
    float r = Repeat(deg, 360.0f);
    // Repeat can round up to exactly 360 for a tiny negative angle, which has to read as 0.
    return r >= 360.0f ? 0.0f : r;
}

Vec3 EulerAngles(const Quat& qIn) {
    glm::mat3 m = glm::mat3_cast(glm::normalize(qIn));
    // m[col][row]; the rotation is Ry * Rx * Rz.
    float m12 = m[2][1];
    float x, y, z;
    if (m12 < 0.9999f && m12 > -0.9999f) {
        x = std::asin(-m12);
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Pitch is close to 90 degrees up or down here, where yaw and roll turn about the same
        // axis, so roll is set to 0 and yaw carries both.
        x = m12 <= -0.9999f ? kPi / 2 : -kPi / 2;
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {Wrap360(x * kRad2Deg), Wrap360(y * kRad2Deg), Wrap360(z * kRad2Deg)};
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    float len = glm::length(forward);
    if (len < 1e-6f) return Identity();
    Vec3 z = forward / len;
    Vec3 x = glm::cross(up, z);
    if (glm::dot(x, x) < 1e-12f) {
        // Forward is parallel to up: pick any right that is perpendicular.
        x = glm::cross(std::fabs(z.y) < 0.9f ? Axis::Up : Axis::Right, z);
    }
    x = glm::normalize(x);
    Vec3 y = glm::cross(z, x);
    glm::mat3 m(x, y, z);
    return glm::normalize(glm::quat_cast(m));
}

float Dot(const Quat& a, const Quat& b) { return glm::dot(a, b); }

float Angle(const Quat& a, const Quat& b) {
    // q and -q are the same rotation, hence the absolute value; the cap keeps acos inside its
    // domain.
    float d = std::fmin(std::fabs(Dot(a, b)), 1.0f);
    return d > kRotationMatchDot ? 0.0f : std::acos(d) * 2.0f * kRad2Deg;
}

Quat Slerp(const Quat& a, const Quat& b, float t) { return glm::slerp(a, b, Clamp01(t)); }

Quat Nlerp(const Quat& a, const Quat& b, float t) {
    t = Clamp01(t);
    Quat bb = Dot(a, b) < 0.0f ? -b : b;
    Quat r(a.w + (bb.w - a.w) * t, a.x + (bb.x - a.x) * t, a.y + (bb.y - a.y) * t, a.z + (bb.z - a.z) * t);
    return glm::normalize(r);
}

Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
    float angle = Angle(from, to);
    // Angle reports 0 for near matches, below about 0.16 degrees, so this lands exactly on the
    // target and avoids dividing by zero.
    if (angle == 0.0f) return to;
    return glm::slerp(from, to, std::fmin(1.0f, maxDegrees / angle));
}

bool SameRotation(const Quat& a, const Quat& b) { return std::fabs(Dot(a, b)) > kRotationMatchDot; }

}  // namespace zv::math
