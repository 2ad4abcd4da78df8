#pragma once

#include "platform/data/Asset.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/render/Mesh.h"
#include "platform/render/ProceduralMesh.h"
#include "platform/render/Renderer.h"

#include <memory>

namespace zv {

// Draws a mesh: the mesh asset when one is set, else the built-in `shape` stretched by `size`.
// Submesh i is drawn with material slot i.
class MeshRenderer : public Renderer {
    ZV_COMPONENT(MeshRenderer)
public:
    AssetRef<Mesh> mesh;
    ProceduralMesh::Shape shape = ProceduralMesh::Shape::None;
    Vec3 size{1, 1, 1};

    static void DescribeFields(FieldTable<MeshRenderer>& t);

    // Null when there is neither a mesh nor a shape.
    const Mesh* GetMesh() const;

    void AppendItems(std::vector<RenderItem>& out) const override;

private:
    mutable std::shared_ptr<const Mesh> procedural;
    mutable ProceduralMesh::Shape builtShape = ProceduralMesh::Shape::None;
    mutable Vec3 builtSize{1, 1, 1};
};

}  // namespace zv
