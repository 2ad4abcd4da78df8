#pragma once

#include "platform/engine/Math.h"
#include "platform/render/Mesh.h"

namespace zv {

// Per-draw values of the scene shader, fed as instanced vertex attributes so that a crowd of
// renderers sharing a mesh and material kind is one draw call.
struct GlInstance {
    Mat4 model{1.0f};
    // The normal matrix (inverse transpose of the model's 3 x 3), by columns.
    Vec3 normal0{1, 0, 0}, normal1{0, 1, 0}, normal2{0, 0, 1};
    Vec4 color{1, 1, 1, 1};
    Vec4 emission{0, 0, 0, 0};
    // Texture scale in xy, offset in zw.
    Vec4 uvTransform{1, 1, 0, 0};

    // Attribute locations: the vertex's own, then the instance's.
    struct Location {
        static constexpr unsigned Position = 0, Normal = 1, Uv = 2, Color = 3;
        static constexpr unsigned Model = 4, NormalMatrix = 8, InstanceColor = 11, Emission = 12, UvTransform = 13;
    };

    // Describes Mesh::Vertex from the bound array buffer, then GlInstance from `instanceBuffer`, into
    // the bound vertex array.
    static void DescribeAttributes(unsigned instanceBuffer);
};

}  // namespace zv
