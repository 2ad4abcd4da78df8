#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace zv {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Int2 = glm::ivec2;
using Int3 = glm::ivec3;
using Int4 = glm::ivec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// World axes: x right, y up, z forward. Positive angles about an axis turn the way mainstream
// game engines do, so +90 degrees of yaw turns forward (+z) into right (+x).
struct Axis {
    static constexpr Vec3 Right{1, 0, 0};
    static constexpr Vec3 Up{0, 1, 0};
    static constexpr Vec3 Forward{0, 0, 1};
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    bool operator==(const Color&) const = default;
};

namespace math {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
// Arrival and rotation-match thresholds shared by all movement code.
inline constexpr float kArrivalSqr = 1e-10f;
inline constexpr float kRotationMatchDot = 0.999999f;

inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
float InverseLerp(float a, float b, float v);
// 3t^2 - 2t^3 on a clamped t.
float SmoothStep01(float t);
// x mod length into [0, length).
float Repeat(float x, float length);
float PingPong(float t, float length);
// Shortest signed difference between two angles in degrees, in (-180, 180].
float DeltaAngle(float from, float to);
float MoveTowards(float current, float target, float maxDelta);
float MoveTowardsAngle(float current, float target, float maxDelta);
bool Approximately(float a, float b);
// Floor division remainder: never negative for a positive divisor.
int FloorMod(int value, int divisor);

Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDistance);
Vec3 Lerp(const Vec3& a, const Vec3& b, float t);
float SqrDistance(const Vec3& a, const Vec3& b);
bool Arrived(const Vec3& a, const Vec3& b);

// Euler angles in degrees, applied z, then x, then y (roll, pitch, yaw).
Quat Euler(const Vec3& degrees);
inline Quat Euler(float x, float y, float z) { return Euler(Vec3{x, y, z}); }
// The inverse of Euler, each angle in [0, 360).
Vec3 EulerAngles(const Quat& q);
Quat AngleAxis(float degrees, const Vec3& axis);
// Rotation whose forward is `forward` and whose up is as close to `up` as possible.
Quat LookRotation(const Vec3& forward, const Vec3& up = Axis::Up);
float Dot(const Quat& a, const Quat& b);
// Angle in degrees between two rotations.
float Angle(const Quat& a, const Quat& b);
Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees);
Quat Slerp(const Quat& a, const Quat& b, float t);
// Normalised linear blend along the shorter arc.
Quat Nlerp(const Quat& a, const Quat& b, float t);
bool SameRotation(const Quat& a, const Quat& b);
inline Quat Identity() { return Quat(1, 0, 0, 0); }

}  // namespace math
}  // namespace zv
