#pragma once

#include "platform/data/EnumNames.h"
#include "platform/engine/Math.h"
#include "platform/render/Mesh.h"

#include <memory>

namespace zv {

// Built-in shapes for content that has no modelled mesh. Unit sizes, centred on the origin:
//   Box       1 x 1 x 1, 24 vertices (a face each, uv 0..1 per face)
//   Sphere    diameter 1
//   Capsule   diameter 1, height 2 along y (hemispherical ends)
//   Cylinder  diameter 1, height 2 along y, capped
//   Cone      base diameter 1 at y = -0.5, apex at y = +0.5, capped
//   Plane     1 x 1 in the xz plane, facing +y
//   Quad      1 x 1 in the xy plane, facing -z (towards a camera looking along +z)
// Every shape follows Mesh's winding rule (clockwise seen from outside) with outward normals;
// round shapes wrap u once around y, starting at -z and running to the right seen from outside.
class ProceduralMesh {
public:
    enum class Shape { None, Box, Sphere, Capsule, Cylinder, Cone, Plane, Quad };

    static constexpr int kSegments = 24;
    static constexpr int kRings = 12;

    static Mesh Box();
    static Mesh Sphere(int segments = kSegments, int rings = kRings);
    static Mesh Capsule(int segments = kSegments, int rings = kRings);
    static Mesh Cylinder(int segments = kSegments);
    static Mesh Cone(int segments = kSegments);
    static Mesh Plane();
    static Mesh Quad();

    // The unit shape stretched by `size` along each axis (normals kept outward, winding kept
    // clockwise even under a mirroring negative size). Null for Shape::None.
    static std::shared_ptr<Mesh> Build(Shape shape, const Vec3& size = Vec3(1.0f));
    // Shared copies for renderers: the same shape and size give the same mesh while anyone holds it.
    static std::shared_ptr<const Mesh> Shared(Shape shape, const Vec3& size = Vec3(1.0f));
};

}  // namespace zv

ZV_ENUM_NAMES(zv::ProceduralMesh::Shape, "None", "Box", "Sphere", "Capsule", "Cylinder", "Cone", "Plane", "Quad");
