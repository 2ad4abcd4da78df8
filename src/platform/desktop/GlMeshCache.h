#pragma once

#include <cstdint>
#include <unordered_map>

namespace zv {

class Mesh;

// GPU copies of meshes, uploaded on first draw and again after the mesh reports a change. Entries
// not drawn for a while are dropped, so meshes that come and go do not pile up.
class GlMeshCache {
public:
    struct Geometry {
        unsigned vertexArray = 0;
        int indexCount = 0;
    };

    // Every vertex array reads its instance attributes from `instanceBuffer`.
    explicit GlMeshCache(unsigned instanceBuffer) : instanceBuffer(instanceBuffer) {}
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    Geometry Get(const Mesh& mesh);
    // Drops what was not drawn in the last `keepFrames` calls.
    void EndFrame(int keepFrames = 120);
    int Count() const { return static_cast<int>(entries.size()); }
    int UploadCount() const { return uploads; }

private:
    struct Entry {
        unsigned vertexArray = 0, vertexBuffer = 0, indexBuffer = 0;
        int indexCount = 0;
        uint64_t version = 0;
        uint64_t fingerprint = 0;
        uint64_t lastUsed = 0;
    };
    static uint64_t Fingerprint(const Mesh& mesh);
    void Upload(const Mesh& mesh, Entry& e);
    static void Release(Entry& e);

    unsigned instanceBuffer;
    std::unordered_map<const Mesh*, Entry> entries;
    uint64_t frame = 1;
    int uploads = 0;
};

}  // namespace zv
