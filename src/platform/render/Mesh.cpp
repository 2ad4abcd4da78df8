/*
 * Holds the operations on a mesh's vertex, index and blend shape arrays, and builds a mesh from
 * JSON. LoadFile reads the text and hands it to FromJsonText, which parses into temporary lists,
 * fills the mesh, validates it through Problem, and only then computes missing normals and the
 * bounds. The recalculating and flipping methods change the public arrays in place without
 * touching the version, so code that edits a mesh already in use has to call Changed() itself. The
 * blending methods leave the mesh alone and write to a buffer the caller owns.
 */
#include "platform/render/Mesh.h"

#include "platform/data/Fields.h"
#include "platform/data/SceneLoader.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

namespace zv {

// With no submeshes the index is ignored and the whole index list is returned. Otherwise an index
// out of range gives an empty range, so a caller that draws it draws nothing.
Mesh::SubMesh Mesh::GetSubMesh(int index) const {
    if (subMeshes.empty()) return {0, static_cast<int>(indices.size())};
    if (index < 0 || index >= static_cast<int>(subMeshes.size())) return {0, 0};
    return subMeshes[index];
}

int Mesh::BlendShapeIndex(std::string_view name) const {
    for (size_t i = 0; i < blendShapes.size(); ++i)
        if (blendShapes[i].name == name) return static_cast<int>(i);
    return -1;
}

// Starts from the empty bounds rather than a default one, so the box is not stretched to take in a
// point that no vertex has. A mesh without vertices ends with default bounds instead of the empty
// marker.
void Mesh::RecalculateBounds() {
    bounds = Bounds::Empty();
    for (const Vertex& v : vertices) bounds.Encapsulate(v.position);
    if (bounds.IsEmpty()) bounds = {};
}

// Adds each face's cross product to its three corners, then normalises the sums. Two right
// triangles with legs of 1 and 2 give cross products of length 1 and 4, so the second counts four
// times as much.
void Mesh::RecalculateNormals() {
    std::vector<Vec3> sum(vertices.size(), Vec3(0.0f));
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
        // This can run on data that Problem has not checked, so a triangle with an index past the
        // vertices is skipped.
        if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
        // Unnormalised: larger triangles weigh more.
        Vec3 n = glm::cross(vertices[b].position - vertices[a].position, vertices[c].position - vertices[a].position);
        sum[a] += n;
        sum[b] += n;
        sum[c] += n;
    }
    for (size_t i = 0; i < vertices.size(); ++i) {
        float len = glm::length(sum[i]);
        // A vertex that no triangle uses, or whose faces cancel out, keeps the normal it had;
        // dividing by a length near zero would give garbage.
        if (len > 1e-12f) vertices[i].normal = sum[i] / len;
    }
}

// Swapping the last two corners turns (0, 1, 2) into (0, 2, 1). Stored normals are not changed.
void Mesh::FlipWinding() {
    for (size_t t = 0; t + 2 < indices.size(); t += 3) std::swap(indices[t + 1], indices[t + 2]);
}

// Shapes add up independently on top of the base positions, and weights are not clamped: an offset
// of 0.2 at weight 50 adds 0.1, at weight 200 it adds 0.4. Weights beyond the last shape are
// ignored.
void Mesh::BlendedPositions(const std::vector<float>& weights, std::vector<Vec3>& out) const {
    out.resize(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) out[i] = vertices[i].position;
    size_t n = std::min(weights.size(), blendShapes.size());
    for (size_t s = 0; s < n; ++s) {
        float w = weights[s] / 100.0f;
        if (w == 0.0f) continue;
        const auto& d = blendShapes[s].deltaPositions;
        size_t count = std::min(d.size(), out.size());
        for (size_t i = 0; i < count; ++i) out[i] += d[i] * w;
    }
}

void Mesh::BlendedNormals(const std::vector<float>& weights, std::vector<Vec3>& out) const {
    out.resize(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) out[i] = vertices[i].normal;
    // Stays false when no shape with a non-zero weight has normal offsets; the base normals are
    // then returned exactly as stored, without being renormalised.
    bool touched = false;
    size_t n = std::min(weights.size(), blendShapes.size());
    for (size_t s = 0; s < n; ++s) {
        float w = weights[s] / 100.0f;
        const auto& d = blendShapes[s].deltaNormals;
        if (w == 0.0f || d.empty()) continue;
        touched = true;
        size_t count = std::min(d.size(), out.size());
        for (size_t i = 0; i < count; ++i) out[i] += d[i] * w;
    }
    if (!touched) return;
    for (Vec3& v : out) {
        float len = glm::length(v);
        if (len > 1e-12f) v /= len;
    }
}

// Runs the checks once per version and remembers the first problem found. The reference is to the
// cached string, so its text can change when a later call checks again.
const std::string& Mesh::Problem() const {
    if (checkedVersion == version) return problem;
    // Set before the checks so that the early returns below are cached as well.
    checkedVersion = version;
    problem.clear();
    const size_t vc = vertices.size();
    if (indices.size() % 3 != 0) {
        problem = fmt::format("{0} indices is not a whole number of triangles", indices.size());
        return problem;
    }
    for (size_t i = 0; i < indices.size(); ++i)
        if (indices[i] >= vc) {
            problem = fmt::format("index {0} at [{1}] is past the {2} vertices", indices[i], i, vc);
            return problem;
        }
    for (size_t s = 0; s < subMeshes.size(); ++s) {
        const SubMesh& sm = subMeshes[s];
        // The negative tests must come before the casts, since a negative int turns into a huge
        // size_t. With 6 indices, (3, 3) ends at 6 and fits, while (3, 6) would end at 9 and is
        // refused.
        if (sm.indexStart < 0 || sm.indexCount < 0 || sm.indexCount % 3 != 0 ||
            static_cast<size_t>(sm.indexStart) + static_cast<size_t>(sm.indexCount) > indices.size()) {
            problem = fmt::format("submesh {0} ({1}, {2}) does not fit the {3} indices in whole triangles", s,
                                  sm.indexStart, sm.indexCount, indices.size());
            return problem;
        }
    }
    for (const BlendShape& b : blendShapes) {
        if (b.deltaPositions.size() != vc || (!b.deltaNormals.empty() && b.deltaNormals.size() != vc)) {
            problem =
                fmt::format("blend shape '{0}' has {1} offsets for {2} vertices", b.name, b.deltaPositions.size(), vc);
            return problem;
        }
    }
    return problem;
}

namespace {

// A missing key counts as success and leaves the list empty. The callers here ignore the result,
// because failures are gathered in ctx and looked at once, after everything has been read.
template <typename T>
bool ReadList(const Json& doc, const char* key, std::vector<T>& out, ReadContext& ctx) {
    if (!doc.contains(key)) return true;
    FieldPathScope at(ctx, key);
    return FieldCodec<std::vector<T>>::Read(out, doc[key], ctx);
}

}  // namespace

// Returns null with `error` set on failure. Problems in the fields are collected as reading goes
// on, but only the first one reaches the caller.
std::shared_ptr<Mesh> Mesh::FromJsonText(const std::string& text, const std::string& label, std::string& error) {
    Json doc;
    if (!SceneLoader::ParseJson(text, label, doc, error)) return nullptr;
    ReadContext ctx(label, &AssetDatabase::Instance());
    if (!doc.is_object()) {
        error = label + ": a mesh file is {\"positions\": [...], \"indices\": [...]}";
        return nullptr;
    }
    static constexpr std::string_view known[] = {"positions", "normals",   "uvs",        "colors",
                                                 "indices",   "subMeshes", "blendShapes"};
    // An unknown key fails the load, so a misspelt "normal" is reported instead of silently
    // leading to computed normals.
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (std::find(std::begin(known), std::end(known), it.key()) == std::end(known))
            ctx.Error("unknown key '" + it.key() + "'");
    if (!doc.contains("positions") || !doc.contains("indices")) ctx.Error("a mesh needs \"positions\" and \"indices\"");

    std::vector<Vec3> positions, normals;
    std::vector<Vec2> uvs;
    std::vector<Color> colors;
    // Read as signed so that a negative index can be reported with its place in the list; as
    // uint32_t, -1 would become 4294967295.
    std::vector<int> indices;
    std::vector<Int2> subMeshes;
    ReadList(doc, "positions", positions, ctx);
    ReadList(doc, "normals", normals, ctx);
    ReadList(doc, "uvs", uvs, ctx);
    ReadList(doc, "colors", colors, ctx);
    ReadList(doc, "indices", indices, ctx);
    ReadList(doc, "subMeshes", subMeshes, ctx);
    // An empty list passes and is treated like an absent one. Any other length must match the
    // positions, which is what lets the vertex loop below index these lists without further tests.
    auto check = [&](const char* key, size_t n) {
        if (n != 0 && n != positions.size())
            ctx.Error(fmt::format("{0}: {1} entries for {2} positions", key, n, positions.size()));
    };
    check("normals", normals.size());
    check("uvs", uvs.size());
    check("colors", colors.size());

    auto mesh = std::make_shared<Mesh>();
    if (doc.contains("blendShapes")) {
        FieldPathScope at(ctx, "blendShapes");
        const Json& list = doc["blendShapes"];
        if (!list.is_array())
            ctx.Error(ExpectedGot("an array", list));
        else
            for (size_t i = 0; i < list.size(); ++i) {
                FieldPathScope item(ctx, "[" + std::to_string(i) + "]");
                const Json& s = list[i];
                if (!s.is_object() || !s.contains("name") || !s["name"].is_string() || !s.contains("deltas")) {
                    ctx.Error("a blend shape is {\"name\": ..., \"deltas\": [[x, y, z], ...]}");
                    continue;
                }
                BlendShape shape;
                shape.name = s["name"].get<std::string>();
                ReadList(s, "deltas", shape.deltaPositions, ctx);
                ReadList(s, "normals", shape.deltaNormals, ctx);
                mesh->blendShapes.push_back(std::move(shape));
            }
    }
    // Has to come before the vertices are filled, as the list lengths can be relied on only once
    // no error was recorded.
    if (ctx.Failed()) {
        error = ctx.Errors().front();
        return nullptr;
    }

    mesh->vertices.resize(positions.size());
    for (size_t i = 0; i < positions.size(); ++i) {
        Vertex& v = mesh->vertices[i];
        v.position = positions[i];
        if (!normals.empty()) v.normal = normals[i];
        if (!uvs.empty()) v.uv = uvs[i];
        if (!colors.empty()) v.color = colors[i];
    }
    for (size_t i = 0; i < indices.size(); ++i) {
        if (indices[i] < 0) {
            error = fmt::format("{0}: indices[{1}]: negative index {2}", label, i, indices[i]);
            return nullptr;
        }
        mesh->indices.push_back(static_cast<uint32_t>(indices[i]));
    }
    for (const Int2& s : subMeshes) mesh->subMeshes.push_back({s.x, s.y});
    // The verdict is cached for this version. It still holds after the two calls below, because
    // they change normals and bounds but no counts or indices.
    if (!mesh->IsValid()) {
        error = label + ": " + mesh->Problem();
        return nullptr;
    }
    if (normals.empty()) mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

std::shared_ptr<Mesh> Mesh::LoadFile(const std::string& path, std::string& error) {
    std::string text;
    if (!SceneLoader::ReadFile(path, text, error)) return nullptr;
    return FromJsonText(text, path, error);
}

}  // namespace zv
