/*
 * Grows, tests and transforms axis-aligned boxes, handling the empty box separately each time
 * because its negative extents would corrupt the arithmetic.
 */
#include "platform/render/Bounds.h"

#include <cmath>

namespace zv {

bool Bounds::Contains(const Vec3& p) const {
    if (IsEmpty()) return false;
    Vec3 d = glm::abs(p - center);
    return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
}

void Bounds::Encapsulate(const Vec3& p) {
    // An empty box has Min 1 and Max -1, so merging it with x = 5 would wrongly give 1..5.
    if (IsEmpty()) {
        center = p;
        extents = Vec3(0.0f);
        return;
    }
    *this = FromMinMax(glm::min(Min(), p), glm::max(Max(), p));
}

void Bounds::Encapsulate(const Bounds& b) {
    if (b.IsEmpty()) return;
    if (IsEmpty()) {
        *this = b;
        return;
    }
    *this = FromMinMax(glm::min(Min(), b.Min()), glm::max(Max(), b.Max()));
}

Bounds Bounds::Transformed(const Mat4& m) const {
    if (IsEmpty()) return *this;
    // Centre moves with the matrix; the extents grow by the absolute value of the linear part.
    Vec3 c = Vec3(m * Vec4(center, 1.0f));
    Vec3 e{0.0f};
    // Column k, row axis: extents (1, 2, 3) turned 90 degrees about z become (2, 1, 3).
    for (int axis = 0; axis < 3; ++axis)
        for (int k = 0; k < 3; ++k) e[axis] += std::fabs(m[k][axis]) * extents[k];
    return {c, e};
}

}  // namespace zv
