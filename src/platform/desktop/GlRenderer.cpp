/*
 * Composes each frame from a scene renderer and a canvas renderer that share one texture cache.
 * RenderFrame resets and clears the target, then draws its layers back to front, gathering counts
 * as it goes. Canvas work is done in Begin and End pairs, and each End returns draw calls to add
 * to the frame's total.
 */
#include "platform/desktop/GlRenderer.h"

#include "platform/desktop/AdOverlayView.h"
#include "platform/desktop/SceneTextView.h"
#include "platform/engine/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderList.h"
#include "platform/services/RewardedAdOverlay.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

#include "platform/desktop/Gl.h"

namespace zv {

std::unique_ptr<GlRenderer> GlRenderer::Create(std::string* error) {
    std::string why;
    std::unique_ptr<GlRenderer> r(new GlRenderer());
    // The canvas renderer is tried only once the scene renderer exists, so `why` holds the reason
    // of the first one that failed.
    r->scene = SceneRenderer::Create(r->textures, why);
    std::unique_ptr<FontAtlas> font;
    if (r->scene) {
        const std::string file = FontAtlas::FindFontFile();
        std::string fontError;
        if (file.empty())
            Log::Error("Text: fontconfig finds no font for {0}; texts are not drawn", FontAtlas::kDefaultFamily);
        else if (!(font = FontAtlas::Load(file, fontError)))
            Log::Error("Text: {0}; texts are not drawn", fontError);
        r->canvas = CanvasRenderer::Create(r->textures, std::move(font), why);
    }
    if (!r->scene || !r->canvas) {
        Log::Error("Renderer: {0}", why);
        if (error) *error = why;
        return nullptr;
    }
    // The measurer keeps a bare pointer to the atlas that the canvas renderer owns, so it must not
    // outlive this renderer.
    if (const FontAtlas* atlas = r->canvas->Font())
        Text::SetMeasurer([atlas](std::u32string_view chars, float size) { return atlas->Measure(chars, size); });
    return r;
}

GlRenderer::~GlRenderer() {
    // Members are destroyed after this body runs, so the measurer is gone before its atlas. The
    // canvas is null here when Create gave up early.
    if (canvas && canvas->Font()) Text::SetMeasurer(nullptr);
}

void GlRenderer::RenderFrame(int width, int height) {
    stats = {};
    // glClear obeys the scissor test and the write masks, so settings left by the previous frame
    // could keep parts of the target from being cleared.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    glViewport(0, 0, width, height);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

    SceneRenderer::Stats s;
    Camera::AllCameras(cameras);
    // Both passes walk the same camera list and pass the same `s`, which is read only after the
    // second pass.
    auto drawCameras = [&](bool overlays) {
        for (const Camera* c : cameras) {
            if (c->isOverlay != overlays) continue;
            BuildRenderList(*c, list);
            scene->Draw(list, width, height, s);
            ++stats.cameras;
        }
    };
    drawCameras(false);
    stats.drawCalls += SceneTextView::Draw(*canvas, width, height);
    canvas->Begin(width, height);
    Canvas::ActiveCanvases(canvases);
    bool overOverlays = false;
    for (const Canvas* c : canvases) {
        // These canvases wait until the overlay cameras have drawn. The flag spares a second Begin
        // and End when there are none.
        if (c->OverOverlays())
            overOverlays = true;
        else
            canvas->DrawCanvas(*c);
    }
    stats.drawCalls += canvas->End();
    drawCameras(true);
    if (overOverlays) {
        canvas->Begin(width, height);
        for (const Canvas* c : canvases)
            if (c->OverOverlays()) canvas->DrawCanvas(*c);
        stats.drawCalls += canvas->End();
    }
    if (RewardedAdOverlay* ad = AdOverlayView::Showing()) {
        canvas->Begin(width, height);
        AdOverlayView::Draw(*ad, *canvas, width, height);
        stats.drawCalls += canvas->End();
    }
    stats.drawCalls += s.drawCalls;
    stats.triangles = s.triangles;
    stats.items = s.items;
    stats.skippedOutsideWindows = s.skippedOutsideWindows;
    stats.skippedUnderWindows = s.skippedUnderWindows;
    scene->EndFrame();
}

}  // namespace zv
