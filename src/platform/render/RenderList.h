#pragma once

#include "platform/engine/Math.h"
#include "platform/render/RenderItem.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace zv {

class Camera;
class Light;
class LightingSettings;
class Outline;
class Renderer;

// What one camera draws this frame, in the order the backend draws it. Built fresh each time
// from the scene as it is (layers, materials and activity are read at build time), from the
// engine's registry of renderers, lights and outlines (RenderRegistry.h); a list built again
// into the same RenderList reuses its storage, so a frame allocates nothing once warm.
//
// The contract with the GL backend, per camera:
//   0. Clear as the camera's clear flags say; always clear the stencil to 0.
//   1. Windows: every window-writer renderer, whatever its layer (other than 12). Stencil only:
//      colour and depth writes off, stencil set to 1 wherever it covers. A window that should
//      also be seen has a second, ordinary renderer for its visible surface.
//   2. Opaque: everything on layers other than 6, 7 and 12, stencil test off.
//   3. Inside: layer 6, drawn only where the stencil is 1 (under a window).
//   4. Outside: layer 7, drawn only where the stencil is 0.
//   5. Transparent: every transparent material (queue above Material::Queue::kTransparentAbove)
//      of any drawable layer, back to front, each with its item's `mask` as the stencil test
//      (layer 6 inside, layer 7 outside, the rest none). Depth test on, depth write off.
//   6. Outlines, over the finished image, around the items they name.
// Passes 2-4 run front to back and pass 5 back to front, each after ordering by material queue.
// Depth is the distance along the camera's forward to the item's bounds centre; items of equal
// queue and depth keep the scene's order (renderers as a walk of the scene meets them, then each
// renderer's items in its own order). Layer 12 and layers missing from the camera's culling mask
// are never listed, nor are renderers that are disabled or on inactive objects, nor items whose
// bounds lie outside the camera's view.
class RenderList {
public:
    enum class Pass { Windows, Opaque, Inside, Outside, Transparent };
    static constexpr int kPassCount = 5;

    struct OutlineDraw {
        Pass pass = Pass::Opaque;
        int item = 0;  // index into that pass
        Color color;
        float width = 0;
    };

    const Camera* camera = nullptr;
    Mat4 view{1.0f};
    Mat4 projection{1.0f};
    Vec3 cameraPosition{0, 0, 0};
    Vec4 pixelRect{0, 0, 0, 0};
    std::array<std::vector<RenderItem>, kPassCount> passes;
    std::vector<OutlineDraw> outlines;
    // Active, enabled lights, directional ones first.
    std::vector<const Light*> lights;
    // Null: the backend's defaults.
    const LightingSettings* lighting = nullptr;

    const std::vector<RenderItem>& Items(Pass pass) const { return passes[static_cast<int>(pass)]; }
    int DrawCount() const;
    int TriangleCount() const;
    // The pass that holds a renderer's first item; empty when it is not drawn.
    std::optional<Pass> PassOf(const Renderer* renderer) const;
    std::vector<const RenderItem*> ItemsOf(const Renderer* renderer) const;

    // Working storage of the build, kept for the next one.
    struct Drawn {
        const Renderer* renderer;
        int pass;
        int item;
    };
    // Items are sorted by these small keys and copied into their pass once, in order.
    struct SortKey {
        int queue;
        float depth;
        uint32_t item;  // index into `staged`
    };
    std::vector<RenderItem> appended, staged;
    std::array<std::vector<SortKey>, kPassCount> keys;
    std::vector<Drawn> drawn;
    std::vector<const Outline*> outlined;
    std::vector<const Light*> lit;
};

RenderList BuildRenderList(const Camera& camera);
// Rebuilds `list` for the camera in place.
void BuildRenderList(const Camera& camera, RenderList& list);

}  // namespace zv
