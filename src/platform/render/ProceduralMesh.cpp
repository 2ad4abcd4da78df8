#include "platform/render/ProceduralMesh.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace zv {
namespace {

using math::kPi;

uint32_t AddVertex(Mesh& m, const Vec3& p, const Vec3& n, const Vec2& uv) {
    m.vertices.push_back({p, n, uv, Color::White()});
    return static_cast<uint32_t>(m.vertices.size() - 1);
}

void AddTriangle(Mesh& m, uint32_t a, uint32_t b, uint32_t c) { m.indices.insert(m.indices.end(), {a, b, c}); }

// A flat rectangle seen from its front: `right` and `up` as they appear to that viewer, so
// bottom-left, top-left, top-right runs clockwise.
void AddFace(Mesh& m, const Vec3& center, const Vec3& right, const Vec3& up, const Vec3& normal) {
    uint32_t bl = AddVertex(m, center - right - up, normal, {0, 0});
    uint32_t tl = AddVertex(m, center - right + up, normal, {0, 1});
    uint32_t tr = AddVertex(m, center + right + up, normal, {1, 1});
    uint32_t br = AddVertex(m, center + right - up, normal, {1, 0});
    AddTriangle(m, bl, tl, tr);
    AddTriangle(m, bl, tr, br);
}

// Around y: angle 0 faces -z and the angle grows to the right seen from outside.
Vec3 Around(float angle) { return {std::sin(angle), 0.0f, -std::cos(angle)}; }

// Rows of `columns + 1` vertices (the seam column is doubled for its uv), stitched bottom to top.
// A pole row collapses to a point, so the degenerate half of each quad touching it is left out.
void Stitch(Mesh& m, uint32_t first, int rows, int columns, bool bottomPole, bool topPole) {
    const int stride = columns + 1;
    for (int k = 0; k + 1 < rows; ++k)
        for (int j = 0; j < columns; ++j) {
            uint32_t bl = first + k * stride + j, br = bl + 1;
            uint32_t tl = first + (k + 1) * stride + j, tr = tl + 1;
            if (!(topPole && k + 2 == rows)) AddTriangle(m, bl, tl, tr);
            if (!(bottomPole && k == 0)) AddTriangle(m, bl, tr, br);
        }
}

// A flat disc facing up (+y) or down, as a fan around its own centre vertex.
void AddCap(Mesh& m, float y, float radius, int segments, bool up) {
    Vec3 n{0, up ? 1.0f : -1.0f, 0};
    uint32_t c = AddVertex(m, {0, y, 0}, n, {0.5f, 0.5f});
    uint32_t ring = static_cast<uint32_t>(m.vertices.size());
    for (int j = 0; j <= segments; ++j) {
        Vec3 d = Around(2 * kPi * j / segments);
        AddVertex(m, d * radius + Vec3(0, y, 0), n, {0.5f + d.x * 0.5f, 0.5f + (up ? d.z : -d.z) * 0.5f});
    }
    for (int j = 0; j < segments; ++j) {
        // Seen from above the ring turns counter-clockwise, so the upper cap walks it backwards.
        if (up)
            AddTriangle(m, c, ring + j + 1, ring + j);
        else
            AddTriangle(m, c, ring + j, ring + j + 1);
    }
}

// Latitude rows from `fromLat` to `toLat` (radians) of a sphere of `radius` around `center`,
// with v running from v0 to v1.
void AddLatitudes(Mesh& m, const Vec3& center, float radius, float fromLat, float toLat, int rows, int segments,
                  float v0, float v1) {
    for (int k = 0; k <= rows; ++k) {
        float t = static_cast<float>(k) / rows;
        float lat = fromLat + (toLat - fromLat) * t;
        for (int j = 0; j <= segments; ++j) {
            Vec3 n = Around(2 * kPi * j / segments) * std::cos(lat) + Vec3(0, std::sin(lat), 0);
            AddVertex(m, center + n * radius, n, {static_cast<float>(j) / segments, v0 + (v1 - v0) * t});
        }
    }
}

}  // namespace

Mesh ProceduralMesh::Box() {
    Mesh m;
    const Vec3 x{0.5f, 0, 0}, y{0, 0.5f, 0}, z{0, 0, 0.5f};
    AddFace(m, -z, x, y, {0, 0, -1});   // front, towards a camera looking along +z
    AddFace(m, z, -x, y, {0, 0, 1});    // back
    AddFace(m, x, z, y, {1, 0, 0});     // right
    AddFace(m, -x, -z, y, {-1, 0, 0});  // left
    AddFace(m, y, x, z, {0, 1, 0});     // top, seen from above with +z up the screen
    AddFace(m, -y, x, -z, {0, -1, 0});  // bottom
    m.RecalculateBounds();
    return m;
}

Mesh ProceduralMesh::Sphere(int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    Mesh m;
    AddLatitudes(m, Vec3(0.0f), 0.5f, -kPi / 2, kPi / 2, rings, segments, 0.0f, 1.0f);
    Stitch(m, 0, rings + 1, segments, true, true);
    m.RecalculateBounds();
    return m;
}

Mesh ProceduralMesh::Capsule(int segments, int rings) {
    segments = std::max(segments, 3);
    int half = std::max(rings / 2, 1);
    const float r = 0.5f, h = 2.0f;
    const float offset = h / 2 - r;
    Mesh m;
    // Lower hemisphere then upper one; the quads between their equators are the straight side.
    float split = r / h;
    AddLatitudes(m, {0, -offset, 0}, r, -kPi / 2, 0.0f, half, segments, 0.0f, split);
    AddLatitudes(m, {0, offset, 0}, r, 0.0f, kPi / 2, half, segments, 1.0f - split, 1.0f);
    Stitch(m, 0, 2 * (half + 1), segments, true, true);
    m.RecalculateBounds();
    return m;
}

Mesh ProceduralMesh::Cylinder(int segments) {
    segments = std::max(segments, 3);
    const float r = 0.5f, hy = 1.0f;
    Mesh m;
    for (int k = 0; k < 2; ++k)
        for (int j = 0; j <= segments; ++j) {
            Vec3 d = Around(2 * kPi * j / segments);
            AddVertex(m, d * r + Vec3(0, k ? hy : -hy, 0), d,
                      {static_cast<float>(j) / segments, static_cast<float>(k)});
        }
    Stitch(m, 0, 2, segments, false, false);
    AddCap(m, hy, r, segments, true);
    AddCap(m, -hy, r, segments, false);
    m.RecalculateBounds();
    return m;
}

Mesh ProceduralMesh::Cone(int segments) {
    segments = std::max(segments, 3);
    const float r = 0.5f, h = 1.0f;
    // The side leans back by atan(r / h): its normal mixes the radial direction with up.
    const float nr = h / std::sqrt(h * h + r * r), ny = r / std::sqrt(h * h + r * r);
    Mesh m;
    for (int j = 0; j <= segments; ++j) {
        Vec3 d = Around(2 * kPi * j / segments);
        AddVertex(m, d * r + Vec3(0, -h / 2, 0), d * nr + Vec3(0, ny, 0), {static_cast<float>(j) / segments, 0});
    }
    // One apex vertex per segment, its normal taken halfway across the segment.
    uint32_t apex = static_cast<uint32_t>(m.vertices.size());
    for (int j = 0; j < segments; ++j) {
        Vec3 d = Around(2 * kPi * (j + 0.5f) / segments);
        AddVertex(m, {0, h / 2, 0}, d * nr + Vec3(0, ny, 0), {(j + 0.5f) / segments, 1});
    }
    for (int j = 0; j < segments; ++j) AddTriangle(m, j, apex + j, j + 1);
    AddCap(m, -h / 2, r, segments, false);
    m.RecalculateBounds();
    return m;
}

Mesh ProceduralMesh::Plane() {
    Mesh m;
    AddFace(m, Vec3(0.0f), {0.5f, 0, 0}, {0, 0, 0.5f}, {0, 1, 0});
    m.RecalculateBounds();
    return m;
}

Mesh ProceduralMesh::Quad() {
    Mesh m;
    AddFace(m, Vec3(0.0f), {0.5f, 0, 0}, {0, 0.5f, 0}, {0, 0, -1});
    m.RecalculateBounds();
    return m;
}

std::shared_ptr<Mesh> ProceduralMesh::Build(Shape shape, const Vec3& size) {
    Mesh m;
    switch (shape) {
        case Shape::None:
            return nullptr;
        case Shape::Box:
            m = Box();
            break;
        case Shape::Sphere:
            m = Sphere();
            break;
        case Shape::Capsule:
            m = Capsule();
            break;
        case Shape::Cylinder:
            m = Cylinder();
            break;
        case Shape::Cone:
            m = Cone();
            break;
        case Shape::Plane:
            m = Plane();
            break;
        case Shape::Quad:
            m = Quad();
            break;
    }
    if (size != Vec3(1.0f)) {
        // Normals take the inverse scale so they stay perpendicular to the stretched surface.
        Vec3 inv;
        for (int a = 0; a < 3; ++a) inv[a] = size[a] == 0.0f ? 1e6f : 1.0f / size[a];
        for (Mesh::Vertex& v : m.vertices) {
            v.position *= size;
            Vec3 n = v.normal * inv;
            float len = glm::length(n);
            if (len > 0) v.normal = n / len;
        }
        if (size.x * size.y * size.z < 0) m.FlipWinding();
        m.RecalculateBounds();
    }
    auto out = std::make_shared<Mesh>(std::move(m));
    static constexpr const char* names[] = {"", "Box", "Sphere", "Capsule", "Cylinder", "Cone", "Plane", "Quad"};
    out->SetName(names[static_cast<int>(shape)]);
    return out;
}

std::shared_ptr<const Mesh> ProceduralMesh::Shared(Shape shape, const Vec3& size) {
    if (shape == Shape::None) return nullptr;
    using Key = std::tuple<int, float, float, float>;
    static std::map<Key, std::weak_ptr<const Mesh>> cache;
    Key key{static_cast<int>(shape), size.x, size.y, size.z};
    if (auto it = cache.find(key); it != cache.end())
        if (auto alive = it->second.lock()) return alive;
    // Drop entries nobody holds any more, so animated sizes do not pile up.
    for (auto it = cache.begin(); it != cache.end();) it = it->second.expired() ? cache.erase(it) : std::next(it);
    std::shared_ptr<const Mesh> mesh = Build(shape, size);
    cache[key] = mesh;
    return mesh;
}

}  // namespace zv
