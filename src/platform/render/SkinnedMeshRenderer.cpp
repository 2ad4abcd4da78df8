/*
 * Turns a mesh and its blend shape weights into draw items. Setters only change the weight list;
 * the blended positions and normals are rebuilt by Refresh, on the next read, bake or weighted
 * draw that finds the mesh or weights changed. With no weight in effect, drawing uses the mesh's
 * own vertices and leaves that cache alone.
 */
#include "platform/render/SkinnedMeshRenderer.h"

#include "platform/data/Fields.h"
#include "platform/engine/Log.h"
#include "platform/render/RenderItem.h"

#include <algorithm>

namespace zv {

void SkinnedMeshRenderer::DescribeFields(FieldTable<SkinnedMeshRenderer>& t) {
    t.Inherit<Renderer>()
        .Add("mesh", &SkinnedMeshRenderer::mesh)
        .Add("blendShapeWeights", &SkinnedMeshRenderer::blendShapeWeights);
}

int SkinnedMeshRenderer::BlendShapeCount() const { return mesh ? mesh->BlendShapeCount() : 0; }

int SkinnedMeshRenderer::GetBlendShapeIndex(std::string_view name) const {
    return mesh ? mesh->BlendShapeIndex(name) : -1;
}

bool SkinnedMeshRenderer::CheckIndex(int index) const {
    if (index >= 0 && index < BlendShapeCount()) return true;
    Log::Error("SkinnedMeshRenderer on {0}: no blend shape {1} (mesh '{2}' has {3})",
               Owner() ? Owner()->Path() : "nothing", index, mesh ? mesh->Name() : "none", BlendShapeCount());
    return false;
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    if (!CheckIndex(index)) return;
    // The list grows only as far as needed: setting index 3 on an empty list makes four entries,
    // the first three 0.
    if (index >= static_cast<int>(blendShapeWeights.size())) blendShapeWeights.resize(index + 1, 0.0f);
    blendShapeWeights[index] = weight;
}

void SkinnedMeshRenderer::SetBlendShapeWeight(std::string_view name, float weight) {
    int index = GetBlendShapeIndex(name);
    // Stopping here logs the missing name; passing -1 on would only report an index.
    if (index < 0) {
        Log::Error("SkinnedMeshRenderer on {0}: mesh '{1}' has no blend shape '{2}'",
                   Owner() ? Owner()->Path() : "nothing", mesh ? mesh->Name() : "none", name);
        return;
    }
    SetBlendShapeWeight(index, weight);
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    if (!CheckIndex(index)) return 0.0f;
    // A valid shape may have no entry yet, as the list can be shorter than the shape count.
    return index < static_cast<int>(blendShapeWeights.size()) ? blendShapeWeights[index] : 0.0f;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(std::string_view name) const {
    int index = GetBlendShapeIndex(name);
    if (index < 0) {
        Log::Error("SkinnedMeshRenderer on {0}: mesh '{1}' has no blend shape '{2}'",
                   Owner() ? Owner()->Path() : "nothing", mesh ? mesh->Name() : "none", name);
        return 0.0f;
    }
    return GetBlendShapeWeight(index);
}

bool SkinnedMeshRenderer::AnyWeight() const {
    // Entries beyond the mesh's shape count are ignored, so leftover weights from a mesh with more
    // shapes do not force a blend.
    size_t n = std::min(blendShapeWeights.size(), static_cast<size_t>(BlendShapeCount()));
    for (size_t i = 0; i < n; ++i)
        if (blendShapeWeights[i] != 0.0f) return true;
    return false;
}

void SkinnedMeshRenderer::Refresh() const {
    const Mesh* m = mesh.Get();
    // The pointer catches a swapped mesh, the version an edit to the same one, and the weight
    // comparison direct writes to the public list. Without a mesh there is no version to compare.
    if (m == builtMesh && (!m || m->Version() == builtVersion) && builtWeights == blendShapeWeights) return;
    builtMesh = m;
    builtVersion = m ? m->Version() : 0;
    builtWeights = blendShapeWeights;
    if (!m) {
        positions.clear();
        normals.clear();
        return;
    }
    m->BlendedPositions(blendShapeWeights, positions);
    m->BlendedNormals(blendShapeWeights, normals);
}

const std::vector<Vec3>& SkinnedMeshRenderer::BlendedPositions() const {
    Refresh();
    return positions;
}

const std::vector<Vec3>& SkinnedMeshRenderer::BlendedNormals() const {
    Refresh();
    return normals;
}

void SkinnedMeshRenderer::BakeMesh(Mesh& out) const {
    out = Mesh();
    if (!mesh) return;
    out = *mesh.Get();
    Refresh();
    // Positions and normals come from the same Refresh, which must run before this loop.
    for (size_t i = 0; i < out.vertices.size() && i < positions.size(); ++i) {
        out.vertices[i].position = positions[i];
        out.vertices[i].normal = normals[i];
    }
    // The shapes are already in the vertices, so keeping them would let them be applied a second
    // time. Bounds follow from the moved vertices.
    out.blendShapes.clear();
    out.RecalculateBounds();
    out.Changed();
}

void SkinnedMeshRenderer::AppendItems(std::vector<RenderItem>& out) const {
    const Mesh* m = mesh.Get();
    if (!m) return;
    // An invalid mesh also goes this way, so it is never blended and AppendMeshItems can report
    // it.
    if (!AnyWeight() || !m->IsValid()) {
        AppendMeshItems(*m, m->bounds, nullptr, nullptr, out);
        return;
    }
    Refresh();
    // Shapes can push vertices outside the mesh's own bounds, so the bounds are measured from the
    // blended positions.
    Bounds local = Bounds::Empty();
    for (const Vec3& p : positions) local.Encapsulate(p);
    AppendMeshItems(*m, local, &positions, &normals, out);
}

}  // namespace zv
