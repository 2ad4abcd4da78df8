#pragma once

#include "platform/render/Mesh.h"
#include "platform/render/ProceduralMesh.h"

#include <map>
#include <memory>
#include <utility>

namespace zv {

// Coarser tessellations of the built-in round shapes (sphere, capsule, cylinder, cone) for
// renderers small on screen: a head a few pixels across drawn with the full 24 segments spends
// most of its triangles inside single pixels. A level is chosen so that its outline stays within
// half a pixel of the true curve.
class ShapeLod {
public:
    // Segments around y, finest first; rings are half as many. The finest is the built-in shape's own.
    static constexpr int kLevels[] = {ProceduralMesh::kSegments, 16, 12, 8, 6};
    // How far, in pixels, a level's outline may fall inside the true curve.
    static constexpr float kTolerancePixels = 0.5f;

    static bool HasLevels(ProceduralMesh::Shape shape);
    // The fewest segments whose outline of a circle `pixelRadius` pixels across its radius stays
    // within the tolerance.
    static int SegmentsFor(float pixelRadius);

    // The unit shape (as ProceduralMesh builds it, before any size) at `segments`, made on first
    // use and kept while this lives. Null for shapes without levels.
    const Mesh* Get(ProceduralMesh::Shape shape, int segments);

private:
    std::map<std::pair<ProceduralMesh::Shape, int>, std::unique_ptr<Mesh>> meshes;
};

}  // namespace zv
