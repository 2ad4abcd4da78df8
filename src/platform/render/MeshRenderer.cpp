#include "platform/render/MeshRenderer.h"

#include "platform/data/Fields.h"
#include "platform/render/RenderItem.h"

namespace zv {

void MeshRenderer::DescribeFields(FieldTable<MeshRenderer>& t) {
    t.Inherit<Renderer>()
        .Add("mesh", &MeshRenderer::mesh)
        .Add("shape", &MeshRenderer::shape)
        .Add("size", &MeshRenderer::size);
}

const Mesh* MeshRenderer::GetMesh() const {
    if (mesh) return mesh.Get();
    if (shape == ProceduralMesh::Shape::None) return nullptr;
    // Shape and size are plain fields anyone may write, so the built mesh is checked against them each time.
    if (!procedural || builtShape != shape || builtSize != size) {
        procedural = ProceduralMesh::Shared(shape, size);
        builtShape = shape;
        builtSize = size;
    }
    return procedural.get();
}

void MeshRenderer::AppendItems(std::vector<RenderItem>& out) const {
    if (const Mesh* m = GetMesh()) AppendMeshItems(*m, m->bounds, nullptr, nullptr, out);
}

}  // namespace zv
