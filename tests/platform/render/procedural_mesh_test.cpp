/*
 * Checks the meshes that ProceduralMesh builds: their bounds, unit normals, texture coordinates
 * within 0 to 1 and triangle winding. A table lists the shapes with the facts expected of them.
 * Two tests loop over it and hand the built mesh to CheckSurface, once at the default size and
 * once stretched and mirrored. Solids are also tested for holes by matching triangle edges by
 * position. The last test covers the shared copies, which are told apart by shape and size.
 */
#include "platform/render/ProceduralMesh.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

using namespace zv;
using Shape = ProceduralMesh::Shape;

namespace {

struct ShapeCase {
    const char* name;
    Shape shape;
    Vec3 size;
    bool closed;      // a solid: every edge shared by two triangles
    Vec3 flatNormal;  // for open, flat shapes: the side they face
};

const ShapeCase kShapes[] = {
    {"Box", Shape::Box, {1, 1, 1}, true, {}},
    {"Sphere", Shape::Sphere, {1, 1, 1}, true, {}},
    {"Capsule", Shape::Capsule, {1, 2, 1}, true, {}},
    {"Cylinder", Shape::Cylinder, {1, 2, 1}, true, {}},
    {"Cone", Shape::Cone, {1, 1, 1}, true, {}},
    {"Plane", Shape::Plane, {1, 0, 1}, false, {0, 1, 0}},
    {"Quad", Shape::Quad, {1, 1, 0}, false, {0, 0, -1}},
};

using EdgeKey = std::tuple<long, long, long, long, long, long>;

// Rounds to steps of 0.0001, so 0.5 becomes 5000. Vertices split for different normals or texture
// coordinates can still give the same key where they meet, without exact float equality.
long Snap(float v) { return std::lround(v * 1e4f); }

EdgeKey Edge(const Vec3& a, const Vec3& b) {
    return {Snap(a.x), Snap(a.y), Snap(a.z), Snap(b.x), Snap(b.y), Snap(b.z)};
}

// Winding and normals must agree, face outward, and (for solids) close up with every edge
// walked once each way, which is what "consistent winding" means for a closed surface.
void CheckSurface(const Mesh& m, bool closed, const Vec3& flatNormal) {
    // A fatal assertion leaves this helper alone, and the calling test goes on. Validity comes
    // first because the loops below index the vertices without a check of their own.
    ASSERT_TRUE(m.IsValid()) << m.Problem();
    ASSERT_GT(m.TriangleCount(), 0);
    for (const auto& v : m.vertices) {
        EXPECT_NEAR(glm::length(v.normal), 1, 1e-4f);
        EXPECT_GE(v.uv.x, 0);
        EXPECT_LE(v.uv.x, 1);
        EXPECT_GE(v.uv.y, 0);
        EXPECT_LE(v.uv.y, 1);
        // The solids are centred on the origin, so a position doubles as an outward direction. An
        // open shape has no inside, so its normals are compared with the given side.
        if (closed)
            EXPECT_GT(glm::dot(v.normal, v.position), 0) << "normal points inward";
        else
            EXPECT_THAT(v.normal, testing::Truly([&](const Vec3& n) { return glm::length(n - flatNormal) < 1e-5f; }));
    }
    std::map<EdgeKey, int> edges;
    int inwardFaces = 0, disagreeing = 0;
    for (int t = 0; t < m.TriangleCount(); ++t) {
        const auto& a = m.vertices[m.indices[3 * t]];
        const auto& b = m.vertices[m.indices[3 * t + 1]];
        const auto& c = m.vertices[m.indices[3 * t + 2]];
        Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        ASSERT_GT(glm::length(face), 1e-8f) << "degenerate triangle " << t;
        Vec3 centroid = (a.position + b.position + c.position) / 3.0f;
        if (closed ? glm::dot(face, centroid) <= 0 : glm::dot(face, flatNormal) <= 0) ++inwardFaces;
        for (const auto* v : {&a, &b, &c})
            if (glm::dot(face, v->normal) <= 0) ++disagreeing;
        // Edges are kept with their direction. Two neighbours that agree walk their common edge as
        // a to b and b to a, giving two keys with count 1. If one is flipped, both walk a to b, so
        // that key reaches 2 and has no reverse.
        ++edges[Edge(a.position, b.position)];
        ++edges[Edge(b.position, c.position)];
        ++edges[Edge(c.position, a.position)];
    }
    EXPECT_EQ(inwardFaces, 0) << "triangles wound counter-clockwise seen from outside";
    EXPECT_EQ(disagreeing, 0) << "vertex normals on the back of their triangle";
    if (!closed) return;
    int unmatched = 0;
    for (const auto& [e, count] : edges) {
        auto [ax, ay, az, bx, by, bz] = e;
        auto reverse = edges.find({bx, by, bz, ax, ay, az});
        if (count != 1 || reverse == edges.end() || reverse->second != 1) ++unmatched;
    }
    EXPECT_EQ(unmatched, 0) << "the surface has holes or flipped triangles";
}

TEST(ProceduralMesh, EveryShapeIsClockwiseFromOutsideWithOutwardNormals) {
    for (const ShapeCase& c : kShapes) {
        SCOPED_TRACE(c.name);
        auto mesh = ProceduralMesh::Build(c.shape);
        ASSERT_TRUE(mesh);
        CheckSurface(*mesh, c.closed, c.flatNormal);
        EXPECT_THAT(mesh->bounds.Size(),
                    testing::Truly([&](const Vec3& s) { return glm::length(s - c.size) < 1e-4f; }));
        EXPECT_THAT(mesh->bounds.center, testing::Truly([](const Vec3& p) { return glm::length(p) < 1e-4f; }));
    }
}

TEST(ProceduralMesh, StretchedAndMirroredShapesKeepOutwardNormalsAndWinding) {
    for (const ShapeCase& c : kShapes) {
        SCOPED_TRACE(c.name);
        // Only z is negative, so the sign is {1, 1, -1}: the quad's expected normal turns from {0,
        // 0, -1} to {0, 0, 1}, while the plane keeps {0, 1, 0}.
        const Vec3 size{2, 0.5f, -1};
        auto mesh = ProceduralMesh::Build(c.shape, size);
        // A mirrored flat shape faces the mirrored way.
        CheckSurface(*mesh, c.closed, c.flatNormal * glm::sign(size));
        EXPECT_NEAR(mesh->bounds.Size().x, c.size.x * 2, 1e-4f);
    }
    // On a stretched sphere the normal follows the ellipsoid, not the direction from the centre.
    const Vec3 radii{1.5f, 0.5f, 0.5f};
    auto ellipsoid = ProceduralMesh::Build(Shape::Sphere, radii * 2.0f);
    for (const auto& v : ellipsoid->vertices) {
        // An ellipsoid's normal is the gradient of its equation, which runs along position divided
        // by the squared radius on each axis. The limit of 0.9999 leaves about 0.8 degrees between
        // the two.
        Vec3 gradient = glm::normalize(v.position / (radii * radii));
        EXPECT_GT(glm::dot(gradient, v.normal), 0.9999f);
    }
}

TEST(ProceduralMesh, SharedCopiesAreReusedPerShapeAndSize) {
    auto a = ProceduralMesh::Shared(Shape::Box, {1, 2, 3});
    auto b = ProceduralMesh::Shared(Shape::Box, {1, 2, 3});
    // Differs from the first two in z alone, which is enough for a separate copy.
    auto c = ProceduralMesh::Shared(Shape::Box, {1, 2, 4});
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_EQ(ProceduralMesh::Shared(Shape::None), nullptr);
}

}  // namespace
