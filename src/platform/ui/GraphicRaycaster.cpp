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
    Canvas* canvas = GetCanvas();
    if (!IsActiveAndEnabled() || !canvas || !canvas->IsActiveAndEnabled()) return out;
    std::vector<Graphic*> graphics = canvas->GraphicsInDrawOrder();
    for (int i = static_cast<int>(graphics.size()) - 1; i >= 0; --i) {
        Graphic* g = graphics[static_cast<size_t>(i)];
        if (!g->raycastTarget) continue;
        if (!CanvasGroup::Resolve(g->Owner()).blocksRaycasts) continue;
        if (!g->RaycastHit(screenPoint)) continue;
        out.push_back({g, canvas->sortOrder, i});
    }
    return out;
}

std::vector<GraphicRaycaster::Result> GraphicRaycaster::RaycastAll(Vec2 screenPoint) {
    // Exactly the reverse of the drawing order, canvases included, so what is hit is what is seen on top.
    const std::vector<Canvas*> drawOrder = Canvas::ActiveCanvases();
    struct Ranked {
        Result result;
        size_t canvasPlace;
    };
    std::vector<Ranked> all;
    const std::vector<Ref<GraphicRaycaster>> casters = enabled;
    for (const auto& ref : casters) {
        GraphicRaycaster* r = ref.Get();
        if (!r) continue;
        auto place = std::find(drawOrder.begin(), drawOrder.end(), r->GetCanvas());
        if (place == drawOrder.end()) continue;
        for (const Result& hit : r->Raycast(screenPoint))
            all.push_back({hit, static_cast<size_t>(place - drawOrder.begin())});
    }
    std::stable_sort(all.begin(), all.end(), [](const Ranked& a, const Ranked& b) {
        if (a.canvasPlace != b.canvasPlace) return a.canvasPlace > b.canvasPlace;
        return a.result.drawIndex > b.result.drawIndex;
    });
    std::vector<Result> out;
    out.reserve(all.size());
    for (const Ranked& r : all) out.push_back(r.result);
    return out;
}

bool IsPointerOverInterface(Vec2 screenPoint) { return !GraphicRaycaster::RaycastAll(screenPoint).empty(); }

}  // namespace zv
