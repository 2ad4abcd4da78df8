/*
 * Answers point, sphere and ray queries against one collider with direct geometry. Each query is
 * moved into the shape's own frame, where the centre is the origin and the axes line up with the
 * coordinates, so the tests need just the sizes stored in the proxy. Ray normals are turned back
 * to world space at the end. Meshes take part in the sphere test alone, triangle by triangle.
 */
#include "platform/physics/BulletWorld.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zv::physics_detail {

namespace {

// The segment is centred on the origin along one axis, so clamping that coordinate is enough. For
// halfSegment 1 on axis 1, the point (3, 5, 0) gives (0, 1, 0).
btVector3 ClosestOnSegment(const btVector3& p, float halfSegment, int axis) {
    btVector3 q(0, 0, 0);
    q[axis] = std::clamp(p[axis], -halfSegment, halfSegment);
    return q;
}

// Real-Time Collision Detection (Ericson), 5.1.5.
btVector3 ClosestOnTriangle(const btVector3& p, const btVector3& a, const btVector3& b, const btVector3& c) {
    btVector3 ab = b - a, ac = c - a, ap = p - a;
    btScalar d1 = ab.dot(ap), d2 = ac.dot(ap);
    // Corners are ruled out first, then edges, then the face. Both dot products being negative or
    // zero puts p in the region where a is nearest.
    if (d1 <= 0 && d2 <= 0) return a;
    btVector3 bp = p - b;
    btScalar d3 = ab.dot(bp), d4 = ac.dot(bp);
    if (d3 >= 0 && d4 <= d3) return b;
    // A negative or zero vc puts p on the outer side of edge ab. With a = (0,0,0), b = (4,0,0), c
    // = (0,4,0) and p = (1,-2,0), d1 = 4, d3 = -12 and vc = -128, so the result is a + ab * 0.25 =
    // (1,0,0).
    btScalar vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    btVector3 cp = p - c;
    btScalar d5 = ab.dot(cp), d6 = ac.dot(cp);
    if (d6 >= 0 && d5 <= d6) return c;
    btScalar vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    btScalar va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    btScalar denom = va + vb + vc;
    if (std::abs(denom) < 1e-30f) return a;  // degenerate triangle
    // Over the face, va, vb and vc are in proportion to the weights of a, b and c, so dividing by
    // their sum gives the barycentric coordinates.
    btScalar v = vb / denom, w = vc / denom;
    return a + ab * v + ac * w;
}

// Bullet hands over candidate triangles one at a time. After the first hit, the rest skip the
// distance work.
struct SphereTriangleTest : btTriangleCallback {
    btVector3 center;
    btScalar radiusSqr;
    bool hit = false;
    SphereTriangleTest(const btVector3& c, btScalar r) : center(c), radiusSqr(r * r) {}
    void processTriangle(btVector3* t, int, int) override {
        if (!hit && (ClosestOnTriangle(center, t[0], t[1], t[2]) - center).length2() <= radiusSqr) hit = true;
    }
};

// Entry of the ray o + t d (d unit) into a sphere of radius r at c, for t >= 0.
bool RaySphere(const btVector3& o, const btVector3& d, const btVector3& c, float r, float& t) {
    // Solves |oc + t d| = r, whose nearer root is -b - sqrt(b * b - cc) because d is unit length.
    // From (-5,0,0) along +x at a sphere of radius 2 on the origin, b = -5, cc = 21 and disc = 4,
    // so t = 3.
    btVector3 oc = o - c;
    btScalar b = oc.dot(d);
    btScalar cc = oc.length2() - r * r;
    if (cc > 0 && b > 0) return false;  // outside and heading away
    btScalar disc = b * b - cc;
    if (disc < 0) return false;
    // From inside the sphere the nearer root is negative, and the entry becomes 0.
    t = std::max(btScalar(0), -b - std::sqrt(disc));
    return true;
}

}  // namespace

btTransform ColliderProxy::ShapeWorldTransform() const {
    // A child has no collision object of its own, so its place follows from the body's current
    // transform and the same offset that went into the compound.
    if (role == Role::Child)
        return body->body->getWorldTransform() * btTransform(btQuaternion::getIdentity(), ToBt(offset));
    // A collider outside Bullet has no standalone object and falls back to its last synced pose.
    if (standalone) return standalone->getWorldTransform();
    return StandaloneTransform(*this);
}

bool ColliderProxy::Contains(const btVector3& point) const {
    const btVector3 l = ShapeWorldTransform().invXform(point);
    switch (kind) {
        case ColliderShape::Box:
            return std::abs(l.x()) <= halfExtents.x && std::abs(l.y()) <= halfExtents.y &&
                   std::abs(l.z()) <= halfExtents.z;
        case ColliderShape::Sphere:
            return l.length2() <= radius * radius;
        case ColliderShape::Capsule:
            return (l - ClosestOnSegment(l, halfSegment, axis)).length2() <= radius * radius;
        case ColliderShape::Mesh:
            return false;
    }
    return false;
}

bool ColliderProxy::OverlapsSphere(const btVector3& center, float r) const {
    const btVector3 l = ShapeWorldTransform().invXform(center);
    switch (kind) {
        case ColliderShape::Box: {
            // Clamping the centre into the box gives the box's nearest point. A centre inside
            // stays where it is, so the distance is 0 and it overlaps for whatever r.
            btVector3 q(std::clamp(l.x(), -halfExtents.x, halfExtents.x),
                        std::clamp(l.y(), -halfExtents.y, halfExtents.y),
                        std::clamp(l.z(), -halfExtents.z, halfExtents.z));
            return (l - q).length2() <= r * r;
        }
        case ColliderShape::Sphere:
            return l.length2() <= (radius + r) * (radius + r);
        case ColliderShape::Capsule:
            // A capsule is its segment grown by the radius, so growing it further by r turns the
            // sphere test into a point test.
            return (l - ClosestOnSegment(l, halfSegment, axis)).length2() <= (radius + r) * (radius + r);
        case ColliderShape::Mesh: {
            if (!shape) return false;
            SphereTriangleTest test(l, r);
            btVector3 e(r, r, r);
            // The cast holds because BuildShape makes nothing but a triangle mesh shape for this
            // kind. The box around the sphere lets Bullet's tree skip distant triangles.
            static_cast<const btConcaveShape*>(shape.get())->processAllTriangles(&test, l - e, l + e);
            return test.hit;
        }
    }
    return false;
}

// The direction must be unit length for distance to come out in world units. Both outputs are
// written just on a hit, so on false the caller's values stay as they were.
bool ColliderProxy::Raycast(const btVector3& from, const btVector3& dir, float maxDistance, float& distance,
                            btVector3& normal) const {
    const btTransform t = ShapeWorldTransform();
    const btMatrix3x3& basis = t.getBasis();
    const btVector3 o = t.invXform(from);
    // The basis is a pure rotation, so its transpose is its inverse. A direction takes no
    // translation.
    const btVector3 d = basis.transpose() * dir;
    switch (kind) {
        case ColliderShape::Box: {
            // Slabs: the ray enters the box at the last of its three slab entries.
            btScalar enter = -std::numeric_limits<btScalar>::infinity(), exit = maxDistance;
            int axisIn = -1;
            for (int i = 0; i < 3; ++i) {
                const btScalar h = halfExtents[i];
                // A ray parallel to this pair of faces would divide by almost zero. It either
                // misses the box outright or puts no limit on the distance.
                if (std::abs(d[i]) < 1e-12f) {
                    if (std::abs(o[i]) > h) return false;
                    continue;
                }
                // With half extents of 1, a ray from (-3, 0.5, 0) along +x gives t1 = 2 and t2 = 4
                // on x and is parallel to the other two slabs. It enters at 2 through the x face,
                // with normal (-1, 0, 0).
                btScalar t1 = (-h - o[i]) / d[i], t2 = (h - o[i]) / d[i];
                if (t1 > t2) std::swap(t1, t2);
                if (t1 > enter) {
                    enter = t1;
                    axisIn = i;
                }
                exit = std::min(exit, t2);
                if (enter > exit) return false;
            }
            if (axisIn < 0 || enter < -1e-5f) return false;  // behind, or starting inside (not this test's case)
            btVector3 n(0, 0, 0);
            n[axisIn] = d[axisIn] > 0 ? -1 : 1;
            // Rounding can put a start on the face slightly past it, so entries down to -1e-5 are
            // accepted and reported as 0.
            distance = std::max(btScalar(0), enter);
            normal = basis * n;
            return true;
        }
        case ColliderShape::Sphere: {
            float tHit;
            if (!RaySphere(o, d, btVector3(0, 0, 0), radius, tHit) || tHit > maxDistance) return false;
            distance = tHit;
            normal = basis * ((o + d * tHit) / radius);
            return true;
        }
        case ColliderShape::Capsule: {
            float best = std::numeric_limits<float>::infinity();
            btVector3 bestNormal;
            // The side: a cylinder about the axis, between the cap centres.
            btVector3 op = o, dp = d;
            // Without the axis component the cylinder becomes a circle around the origin, and the
            // side test a quadratic in two dimensions.
            op[axis] = 0;
            dp[axis] = 0;
            const btScalar a = dp.length2();
            // A ray running along the axis cannot enter through the side, and a would be a zero
            // divisor.
            if (a > 1e-12f) {
                const btScalar b = op.dot(dp), c = op.length2() - radius * radius;
                const btScalar disc = b * b - a * c;
                if (disc >= 0) {
                    btScalar tSide = (-b - std::sqrt(disc)) / a;
                    // A side hit beyond the cap centres lies on the endless cylinder but not on
                    // the capsule. The caps decide there.
                    if (tSide >= 0 && std::abs(o[axis] + d[axis] * tSide) <= halfSegment) {
                        best = tSide;
                        bestNormal = (op + dp * tSide) / radius;
                    }
                }
            }
            // The caps: spheres at each end.
            for (float end : {-halfSegment, halfSegment}) {
                btVector3 c(0, 0, 0);
                c[axis] = end;
                float tCap;
                // Each cap is tested as a whole sphere. It lies within the capsule, so for a ray
                // from outside its inner half cannot come before the true entry, and the smallest
                // distance is the right one.
                if (RaySphere(o, d, c, radius, tCap) && tCap < best) {
                    best = tCap;
                    bestNormal = (o + d * tCap - c) / radius;
                }
            }
            if (!(best <= maxDistance)) return false;
            distance = best;
            normal = basis * bestNormal;
            return true;
        }
        case ColliderShape::Mesh:
            return false;
    }
    return false;
}

}  // namespace zv::physics_detail
