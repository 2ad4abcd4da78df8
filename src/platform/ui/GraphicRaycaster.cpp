/*
 * Answers which interface graphics lie under a screen point. Ray casters enter a shared static
 * list when enabled and leave it when disabled; the static query walks that list, lets each caster
 * test its own canvas, and merges the hits into one topmost-first order. The pointer system and
 * IsPointerOverInterface both go through that merged query, so presses and "is the pointer over
 * the interface" checks agree.
 */
#include "platform/ui/GraphicRaycaster.h"

#include "platform/data/Fields.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiPointerSystem.h"

#include <algorithm>

namespace zv {

void GraphicRaycaster::DescribeFields(FieldTable<GraphicRaycaster>&) {}

void GraphicRaycaster::OnEnable() {
    std::erase_if(enabled, [](const Ref<GraphicRaycaster>& r) { return !r; });
    enabled.emplace_back(this);
    UiPointerSystem::Attach(Engine::Current());
}

// Checked once the object is complete, so code may add the canvas after the ray caster.
void GraphicRaycaster::Start() {
    if (!GetCanvas())
        Log::Warning("GraphicRaycaster on {0} has no Canvas on its object; nothing there can be pressed",
                     Owner()->Path());
}

void GraphicRaycaster::OnDisable() {
    std::erase_if(enabled, [this](const Ref<GraphicRaycaster>& r) { return !r || r.Get() == this; });
}

Canvas* GraphicRaycaster::GetCanvas() const { return GetComponent<Canvas>(); }

std::vector<GraphicRaycaster::Result> GraphicRaycaster::Raycast(Vec2 screenPoint) const {
    std::vector<Result> out;
    Raycast(screenPoint, out);
    return out;
}

void GraphicRaycaster::Raycast(Vec2 screenPoint, std::vector<Result>& out) const {
    Canvas* canvas = GetCanvas();
    if (!IsActiveAndEnabled() || !canvas || !canvas->IsActiveAndEnabled()) return;
    thread_local std::vector<Graphic*> graphics;
    canvas->GraphicsInDrawOrder(graphics);
    // Runs from the last drawn graphic to the first. The index is signed so that an empty list
    // starts at -1 and the loop body never runs.
    for (int i = static_cast<int>(graphics.size()) - 1; i >= 0; --i) {
        Graphic* g = graphics[static_cast<size_t>(i)];
        if (!g->raycastTarget) continue;
        if (!CanvasGroup::Resolve(g->Owner()).blocksRaycasts) continue;
        if (!g->RaycastHit(screenPoint)) continue;
        // The index counts skipped graphics too: it is the place in the whole drawing list, which
        // RaycastAll relies on when it sorts.
        out.push_back({g, canvas->sortOrder, i});
    }
}

std::vector<GraphicRaycaster::Result> GraphicRaycaster::RaycastAll(Vec2 screenPoint) {
    std::vector<Result> out;
    RaycastAll(screenPoint, out);
    return out;
}

void GraphicRaycaster::RaycastAll(Vec2 screenPoint, std::vector<Result>& out) {
    // Exactly the reverse of the drawing order, canvases included, so what is hit is what is seen on top.
    struct Ranked {
        Result result;
        size_t canvasPlace;
        size_t found;  // ties keep the order found, as a stable sort would
    };
    thread_local std::vector<Canvas*> drawOrder;
    thread_local std::vector<Ref<GraphicRaycaster>> casters;
    thread_local std::vector<Result> hits;
    thread_local std::vector<Ranked> all;
    Canvas::ActiveCanvases(drawOrder);
    all.clear();
    // Walks a copy, so a change to `enabled` during the loop cannot invalidate the iteration. The
    // copy is cleared at the end so that no Refs are kept between calls.
    casters.assign(enabled.begin(), enabled.end());
    for (const auto& ref : casters) {
        GraphicRaycaster* r = ref.Get();
        if (!r) continue;
        // The position in the drawing order becomes the canvas's rank. A caster whose canvas is
        // not among the active ones is skipped.
        auto place = std::find(drawOrder.begin(), drawOrder.end(), r->GetCanvas());
        if (place == drawOrder.end()) continue;
        hits.clear();
        r->Raycast(screenPoint, hits);
        for (const Result& hit : hits) all.push_back({hit, static_cast<size_t>(place - drawOrder.begin()), all.size()});
    }
    // The canvas decides first: a hit with canvasPlace 1 and drawIndex 0 comes before one with
    // canvasPlace 0 and drawIndex 7. std::sort is not stable, hence the last comparison.
    std::sort(all.begin(), all.end(), [](const Ranked& a, const Ranked& b) {
        if (a.canvasPlace != b.canvasPlace) return a.canvasPlace > b.canvasPlace;
        if (a.result.drawIndex != b.result.drawIndex) return a.result.drawIndex > b.result.drawIndex;
        return a.found < b.found;
    });
    out.clear();
    for (const Ranked& r : all) out.push_back(r.result);
    casters.clear();
}

bool IsPointerOverInterface(Vec2 screenPoint) { return !GraphicRaycaster::RaycastAll(screenPoint).empty(); }

}  // namespace zv
