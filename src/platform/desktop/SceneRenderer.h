#pragma once

#include "platform/desktop/GlInstance.h"
#include "platform/desktop/GlMeshCache.h"
#include "platform/desktop/GlProgram.h"
#include "platform/desktop/GlTextureCache.h"
#include "platform/desktop/ShapeLod.h"
#include "platform/render/RenderList.h"

#include <array>
#include <compare>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace zv {

// Draws one camera's render list with GL, in the list's pass order. The window layers use stencil
// bit 0 (set under windows); outlines use bit 1 to keep the ring off the shape it surrounds.
// Items of a pass that share geometry and material kind go out as one instanced draw, keeping
// the pass's near-to-far order within each batch. What the stencil would reject whole is not
// sent: layer-6 items whose screen rectangle misses every window's, and layer-7 items wholly
// under a window quad. Built-in round shapes small on screen are drawn with fewer segments.
class SceneRenderer {
public:
    struct Stats {
        int drawCalls = 0;
        int triangles = 0;
        int items = 0;
        int skippedOutsideWindows = 0;  // layer-6 items no window could show
        int skippedUnderWindows = 0;    // layer-7 items a window hides whole
    };

    static constexpr int kMaxLights = 4;

    // The shaders' fog, (x, y, z, w) with visibility clamp(x + y d, 0, 1) * exp2(d (z + w d)) at
    // distance d: LightingSettings::FogVisibility without a branch per pixel. Null: no fog.
    static Vec4 FogTerms(const LightingSettings* lighting);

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
    // Off: every shape with its own full tessellation (to compare pictures against).
    void SetShapeLod(bool on) { shapeLod = on; }
    // Off: layer-6 and layer-7 items are all sent, the stencil alone deciding.
    void SetWindowCulling(bool on) { windowCulling = on; }
    // On: each large pass is flushed as soon as it is submitted, so a threaded rasteriser works on
    // it while the next is submitted.
    void SetFlushPerPass(bool on) { flushPerPass = on; }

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
        // Empty, its storage kept.
        void Reset();
    };
    struct BatchKey {
        unsigned vertexArray;
        int indexStart, indexCount;
        unsigned texture;
        bool lit, cull;
        int blend, mask;
        auto operator<=>(const BatchKey&) const = default;
    };
    // Where a key's batch is in this pass; a stale stamp means the key is from an earlier pass.
    struct OpenBatch {
        size_t batch;
        uint64_t stamp;
    };
    // Keys seen are kept (they are few: meshes times material kinds); past this many, forgotten.
    static constexpr size_t kMaxOpenKeys = 4096;

    // A scene program and the camera whose uniforms it holds.
    struct SceneProgram {
        GlProgram program;
        uint64_t camera = 0;
    };
    // Pixel rectangle, inclusive of its edges; empty when x0 > x1.
    struct PixelBox {
        int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
        bool Overlaps(const PixelBox& o) const { return x0 <= o.x1 && o.x0 <= x1 && y0 <= o.y1 && o.y0 <= y1; }
    };

    SceneRenderer(GlTextureCache& textures, unsigned instanceBuffer);
    // A conservative screen box of world bounds under the current camera.
    PixelBox ScreenBox(const Bounds& bounds) const;
    bool UnderAnyWindow(const RenderItem& item) const;
    // A window of one convex quad (the scanner's screen) on the screen, corners in order; false
    // for other shapes, whose exact cover the boxes cannot tell.
    bool ScreenQuad(const RenderItem& window, std::array<Vec2, 4>& corners) const;
    bool HiddenUnderAWindow(const RenderItem& item) const;
    // A coarser unit mesh for a built-in round shape, with `world` taking the shape's size;
    // null when the item keeps its own mesh.
    const Mesh* LodMesh(const RenderItem& item, Mat4& world);
    // Makes the program current, giving it this camera's uniforms first if it lacks them.
    GlProgram& Use(SceneProgram& p);
    SceneProgram& ProgramFor(const Batch& b);
    // Fills `b` (reset first) with the item.
    void MakeBatch(const RenderItem& item, const RenderList& list, Batch& b);
    // The pool's batch at `used`, made when the pool is that short.
    static Batch& NextBatch(std::vector<Batch>& pool, size_t used);
    void BuildStrip(const RenderItem& item, const RenderList& list, Batch& b) const;
    void BuildParticles(const RenderItem& item, const RenderList& list, Batch& b) const;
    void GatherCamera(const RenderList& list);
    void SetCameraUniforms(GlProgram& p) const;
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
    ShapeLod lods;
    bool shapeLod = true;
    bool windowCulling = true;
    bool flushPerPass = false;
    // Indexed by textured + 2 * local lights.
    SceneProgram scene[4];
    SceneProgram outline;
    GlProgram sky;
    unsigned skyVertexArray = 0;
    unsigned streamVertexArray = 0, streamVertexBuffer = 0, streamIndexBuffer = 0;
    int viewportX = 0, viewportY = 0, viewportWidth = 1, viewportHeight = 1;

    // The camera being drawn, as every scene program's uniforms take it.
    struct CameraState {
        Mat4 viewProjection{1.0f};
        Mat4 projection{1.0f};
        bool orthographic = false;
        Vec3 position{0, 0, 0};
        bool trilight = false;
        Vec3 ambient{0.2f}, ambientSky{0}, ambientEquator{0}, ambientGround{0};
        Vec3 fogColor{0};
        Vec4 fog{1, 0, 0, 0};
        int directionalCount = 0, lightCount = 0;
        Vec3 toDirectional[kMaxLights]{}, directionalRadiance[kMaxLights]{};
        Vec4 lightPosition[kMaxLights]{}, lightSpot[kMaxLights]{};
        Vec3 lightRadiance[kMaxLights]{};
        float lightRange[kMaxLights]{};
    };
    CameraState camera;
    uint64_t cameraSerial = 0;
    std::vector<PixelBox> windowBoxes;
    std::vector<std::array<Vec2, 4>> windowQuads;
    std::vector<Batch> batchPool, outlinePool;
    std::map<BatchKey, OpenBatch> openBatches;
    uint64_t passStamp = 0;
    struct Outlined {
        const RenderList::OutlineDraw* draw;
        Vec3 centre;
    };
    std::vector<Outlined> outlined;
};

}  // namespace zv
