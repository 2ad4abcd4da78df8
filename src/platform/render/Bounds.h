#pragma once

#include "platform/engine/Math.h"

namespace zv {

// An axis-aligned box. An empty box (nothing encapsulated yet) has negative extents.
struct Bounds {
    Vec3 center{0, 0, 0};
    Vec3 extents{0, 0, 0};

    static Bounds FromMinMax(const Vec3& min, const Vec3& max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }
    static Bounds Empty() { return {Vec3(0.0f), Vec3(-1.0f)}; }

    Vec3 Min() const { return center - extents; }
    Vec3 Max() const { return center + extents; }
    Vec3 Size() const { return extents * 2.0f; }
    bool IsEmpty() const { return extents.x < 0 || extents.y < 0 || extents.z < 0; }
    bool Contains(const Vec3& p) const;

    void Encapsulate(const Vec3& p);
    void Encapsulate(const Bounds& b);
    void Expand(float amount) { extents += Vec3(amount * 0.5f); }
    // The box around this box's eight corners after the transform.
    Bounds Transformed(const Mat4& m) const;
};

}  // namespace zv
