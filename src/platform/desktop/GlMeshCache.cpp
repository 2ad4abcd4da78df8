/*
 * Keeps a vertex array and its two buffers per mesh address, and refills them when the mesh's
 * version or sampled contents no longer match. Get compares contents only on a mesh's first use in
 * a frame. EndFrame advances the counter on which both that check and the dropping of idle entries
 * rest, so it belongs after the frame's last Get.
 */
#include "platform/desktop/GlMeshCache.h"

#include "platform/desktop/GlInstance.h"
#include "platform/render/Mesh.h"

#include "platform/desktop/Gl.h"

#include <cstring>
#include <vector>

namespace zv {

GlMeshCache::~GlMeshCache() {
    for (auto& [mesh, e] : entries) Release(e);
}

void GlMeshCache::Release(Entry& e) {
    glDeleteVertexArrays(1, &e.vertexArray);
    glDeleteBuffers(1, &e.vertexBuffer);
    glDeleteBuffers(1, &e.indexBuffer);
}

// A freed mesh's address can be reused by a new mesh at the same version, so the cache also
// compares sizes and a sample of the vertices.
uint64_t GlMeshCache::Fingerprint(const Mesh& mesh) {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&](const void* data, size_t n) {
        const auto* b = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    };
    const size_t vertices = mesh.vertices.size(), indices = mesh.indices.size();
    mix(&vertices, sizeof vertices);
    mix(&indices, sizeof indices);
    // Samples at most 16 vertices: 100 vertices give a step of 7 and 15 samples, at 0, 7 and so on
    // to 98. A change between samples shows only through the mesh's version.
    const size_t step = vertices / 16 + 1;
    for (size_t i = 0; i < vertices; i += step) mix(&mesh.vertices[i], sizeof(Mesh::Vertex));
    return h;
}

void GlMeshCache::Upload(const Mesh& mesh, Entry& e) {
    if (!e.vertexArray) {
        glGenVertexArrays(1, &e.vertexArray);
        glGenBuffers(1, &e.vertexBuffer);
        glGenBuffers(1, &e.indexBuffer);
    }
    glBindVertexArray(e.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, e.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(Mesh::Vertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    // Needs the vertex buffer from above still bound to GL_ARRAY_BUFFER, and rebinds that target
    // itself. The index buffer binding is part of the vertex array's state, so it is made while
    // the array is bound.
    GlInstance::DescribeAttributes(instanceBuffer);
    glBindVertexArray(0);
    e.indexCount = static_cast<int>(mesh.indices.size());
    e.version = mesh.Version();
    e.fingerprint = Fingerprint(mesh);
    ++uploads;
}

GlMeshCache::Geometry GlMeshCache::Get(const Mesh& mesh) {
    // A mesh seen for the first time gets an empty entry here, whose zero vertexArray forces the
    // upload.
    Entry& e = entries[&mesh];
    if (!e.vertexArray || e.version != mesh.Version() || e.lastUsed != frame) {
        // Checked once per frame per mesh: the fingerprint walks a few vertices.
        if (!e.vertexArray || e.version != mesh.Version() || e.fingerprint != Fingerprint(mesh)) Upload(mesh, e);
    }
    e.lastUsed = frame;
    return {e.vertexArray, e.indexCount};
}

void GlMeshCache::EndFrame(int keepFrames) {
    for (auto it = entries.begin(); it != entries.end();) {
        // An entry last used in frame 5 survives the end of frame 125 and goes at the end of frame
        // 126. lastUsed never exceeds frame, so the unsigned difference cannot wrap.
        if (frame - it->second.lastUsed > static_cast<uint64_t>(keepFrames)) {
            Release(it->second);
            it = entries.erase(it);
        } else {
            ++it;
        }
    }
    ++frame;
}

}  // namespace zv
