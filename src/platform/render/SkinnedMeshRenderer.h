#pragma once

#include "platform/data/Asset.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

#include <string_view>
#include <vector>

namespace zv {

// Draws a mesh deformed by its blend shapes. Weights are per shape, 0..100 as designers set
// them (not clamped, so a shape can be over- or under-driven); the blended vertices are computed
// here on the CPU when the weights or the mesh change.
class SkinnedMeshRenderer : public Renderer {
    ZV_COMPONENT(SkinnedMeshRenderer)
public:
    AssetRef<Mesh> mesh;
    // By shape index; missing entries are 0.
    std::vector<float> blendShapeWeights;

    static void DescribeFields(FieldTable<SkinnedMeshRenderer>& t);

    const Mesh* GetMesh() const { return mesh.Get(); }
    int BlendShapeCount() const;
    // -1 when the mesh has no shape of that name.
    int GetBlendShapeIndex(std::string_view name) const;
    // An index or name the mesh does not have is logged and ignored (reads give 0).
    void SetBlendShapeWeight(int index, float weight);
    void SetBlendShapeWeight(std::string_view name, float weight);
    float GetBlendShapeWeight(int index) const;
    float GetBlendShapeWeight(std::string_view name) const;

    // Vertex positions and normals with the current weights applied (the mesh's own without a mesh).
    const std::vector<Vec3>& BlendedPositions() const;
    const std::vector<Vec3>& BlendedNormals() const;
    // A copy of the mesh as it is drawn now, blend shapes applied and removed.
    void BakeMesh(Mesh& out) const;

    void AppendItems(std::vector<RenderItem>& out) const override;

private:
    bool CheckIndex(int index) const;
    void Refresh() const;
    bool AnyWeight() const;

    // Weights are a public field, so the cache remembers what it was built from rather than trusting setters.
    mutable std::vector<Vec3> positions;
    mutable std::vector<Vec3> normals;
    mutable std::vector<float> builtWeights;
    mutable const Mesh* builtMesh = nullptr;
    mutable uint64_t builtVersion = ~0ull;
};

}  // namespace zv
