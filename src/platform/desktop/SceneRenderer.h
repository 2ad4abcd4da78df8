#pragma once

#include "platform/desktop/GlInstance.h"
#include "platform/desktop/GlMeshCache.h"
#include "platform/desktop/GlProgram.h"
#include "platform/desktop/GlTextureCache.h"
#include "platform/render/RenderList.h"

#include <memory>
#include <string>
#include <vector>

namespace zv {

// Draws one camera's render list with GL, in the list's pass order. The window layers use stencil
// bit 0 (set under windows); outlines use bit 1 to keep the ring off the shape it surrounds.
// Items of a pass that share geometry and material kind go out as one instanced draw, keeping
// the pass's near-to-far order within each batch.
class SceneRenderer {
public:
    struct Stats {
        int drawCalls = 0;
        int triangles = 0;
        int items = 0;
    };

    static constexpr int kMaxLights = 4;

    // Needs a current GL context; null with `error` set when the shaders do not build.
    static std::unique_ptr<SceneRenderer> Create(GlTextureCache& textures, std::string& error);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Clears as the camera says, then draws every pass into the camera's pixel rectangle of a
    // framebuffer of the given size.
    void Draw(const RenderList& list, int framebufferWidth, int framebufferHeight, Stats& stats);
    // Once per presented frame: lets the mesh cache drop what is no longer drawn.
    void EndFrame() { meshes.EndFrame(); }
    const GlMeshCache& Meshes() const { return meshes; }

private:
    enum class Blend { None, Alpha, Additive };
    // One instanced draw: what it draws and how.
    struct Batch {
        unsigned vertexArray = 0;  // 0 for streamed geometry
        int indexStart = 0;
        int indexCount = 0;
        unsigned texture = 0;
        bool lit = true;
        bool cull = true;
        Blend blend = Blend::None;
        RenderItem::Mask mask = RenderItem::Mask::None;
        int triangles = 0;
        std::vector<GlInstance> instances;
        // Streamed geometry (ribbons, particles, blended meshes), in the item's space.
        std::vector<Mesh::Vertex> vertices;
        std::vector<uint32_t> indices;

        bool Joins(const Batch& other) const;
    };

    SceneRenderer(GlTextureCache& textures, unsigned instanceBuffer);
    Batch MakeBatch(const RenderItem& item, const RenderList& list);
    void BuildStrip(const RenderItem& item, const RenderList& list, Batch& b) const;
    void BuildParticles(const RenderItem& item, const RenderList& list, Batch& b) const;
    void SetCameraUniforms(const RenderList& list);
    void DrawSky(const RenderList& list);
    void DrawPass(const RenderList& list, RenderList::Pass pass, Stats& stats);
    void DrawOutlines(const RenderList& list, Stats& stats);
    void Submit(const Batch& b, Stats& stats);
    void SetBlend(Blend blend);
    // The stencil test of an item's mask; `extraBits` are read too (the outline bit).
    void SetMaskTest(RenderItem::Mask mask, unsigned extraBits = 0, unsigned extraRef = 0);

    GlTextureCache& textures;
    unsigned instanceBuffer = 0;
    GlMeshCache meshes;
    GlProgram scene;
    GlProgram sky;
    unsigned skyVertexArray = 0;
    unsigned streamVertexArray = 0, streamVertexBuffer = 0, streamIndexBuffer = 0;
    int viewportWidth = 1, viewportHeight = 1;
};

}  // namespace zv
