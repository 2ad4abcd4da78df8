#pragma once

#include "platform/data/Asset.h"
#include "platform/engine/Math.h"
#include "platform/render/Bounds.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zv {

// Triangle geometry as the backend uploads it.
//
// Winding: a triangle (a, b, c) is front-facing when it appears CLOCKWISE to a viewer on its
// outside, which in these left-handed coordinates means cross(b - a, c - a) points out of the
// surface. With the projection Camera gives, that is clockwise in window coordinates too, so the
// GL backend sets glFrontFace(GL_CW) and culls GL_BACK.
//
// Blend shapes are per-vertex position (and optionally normal) offsets; a weight of 100 applies
// the whole offset, as mainstream engines count them.
class Mesh : public Asset {
public:
    static constexpr const char* kAssetKind = "mesh";

    struct Vertex {
        Vec3 position{0, 0, 0};
        Vec3 normal{0, 1, 0};
        Vec2 uv{0, 0};
        Color color = Color::White();
    };
    // A range of the index list drawn with one material slot.
    struct SubMesh {
        int indexStart = 0;
        int indexCount = 0;
    };
    struct BlendShape {
        std::string name;
        std::vector<Vec3> deltaPositions;
        // Empty when the shape leaves normals alone.
        std::vector<Vec3> deltaNormals;
    };

    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    // Empty: the whole index list is one submesh.
    std::vector<SubMesh> subMeshes;
    std::vector<BlendShape> blendShapes;
    Bounds bounds;

    int SubMeshCount() const { return subMeshes.empty() ? 1 : static_cast<int>(subMeshes.size()); }
    SubMesh GetSubMesh(int index) const;
    int TriangleCount() const { return static_cast<int>(indices.size() / 3); }
    int BlendShapeCount() const { return static_cast<int>(blendShapes.size()); }
    // -1 when the mesh has no shape of that name.
    int BlendShapeIndex(std::string_view name) const;

    void RecalculateBounds();
    // Area-weighted face normals per vertex, following the winding rule above.
    void RecalculateNormals();
    // Reverses every triangle (used after a mirroring scale).
    void FlipWinding();

    // Positions with the blend shapes applied at the given weights (missing weights count as 0).
    void BlendedPositions(const std::vector<float>& weights, std::vector<Vec3>& out) const;
    void BlendedNormals(const std::vector<float>& weights, std::vector<Vec3>& out) const;

    // Empty when the data is usable, else what is wrong with it. Cached until Changed().
    const std::string& Problem() const;
    bool IsValid() const { return Problem().empty(); }

    // Editing code calls this after changing the data, so the backend re-uploads and checks rerun.
    void Changed() {
        ++version;
        checkedVersion = ~0ull;
    }
    uint64_t Version() const { return version; }

    // content/meshes/*.json:
    //   {"positions": [[x,y,z], ...], "normals": [...], "uvs": [[u,v], ...], "colors": [[r,g,b,a], ...],
    //    "indices": [0, 1, 2, ...], "subMeshes": [[start, count], ...],
    //    "blendShapes": [{"name": "Blink", "deltas": [[x,y,z], ...], "normals": [...]}]}
    // Only positions and indices are required; missing normals are computed.
    static std::shared_ptr<Mesh> LoadFile(const std::string& path, std::string& error);
    static std::shared_ptr<Mesh> FromJsonText(const std::string& text, const std::string& label, std::string& error);

private:
    uint64_t version = 0;
    mutable uint64_t checkedVersion = ~0ull;
    mutable std::string problem;
};

}  // namespace zv
