#pragma once

#include "platform/desktop/CanvasRenderer.h"
#include "platform/desktop/GlTextureCache.h"
#include "platform/desktop/SceneRenderer.h"
#include "platform/render/RenderList.h"

#include <memory>
#include <string>
#include <vector>

namespace zv {

// One frame on screen: the ordinary cameras by depth, then the canvases, then the overlay cameras
// (3D showcase objects over the interface), then the desktop advert when one shows. While it
// lives, texts are measured with the real font.
class GlRenderer {
public:
    struct FrameStats {
        int cameras = 0;
        int drawCalls = 0;  // scene and canvas together
        int triangles = 0;
        int items = 0;  // render-list items, before batching
        // Items the window layers would hide whole, so not sent: layer 6 away from every window,
        // layer 7 wholly under one.
        int skippedOutsideWindows = 0;
        int skippedUnderWindows = 0;
    };

    // Needs a current GL 3.3 context. Null, with one error logged and `error` set, when the
    // shaders cannot be built. A missing font is logged and texts are left out.
    static std::unique_ptr<GlRenderer> Create(std::string* error = nullptr);
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    void RenderFrame(int width, int height);
    const FrameStats& LastFrame() const { return stats; }
    const FontAtlas* Font() const { return canvas->Font(); }
    const SceneRenderer& Scene() const { return *scene; }
    SceneRenderer& Scene() { return *scene; }

private:
    GlRenderer() = default;

    GlTextureCache textures;
    std::unique_ptr<SceneRenderer> scene;
    std::unique_ptr<CanvasRenderer> canvas;
    FrameStats stats;
    // Kept from frame to frame for their storage.
    std::vector<Camera*> cameras;
    std::vector<Canvas*> canvases;
    RenderList list;
};

}  // namespace zv
