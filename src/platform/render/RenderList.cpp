/*
 * Turns the scene's registered renderers into one camera's draw passes. Each renderer in play
 * appends its items; those whose bounds reach the view are copied into a staging vector, while a
 * small key for each goes to the pass its window flag, queue and layer select. The keys are sorted
 * per pass and the items copied out in that order. Outlines come next because they refer to items
 * by pass and index, which are settled only then, and lights last. The working vectors live in the
 * list itself, so one list must not be built from two places at once.
 */
#include "platform/render/RenderList.h"

#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LightingSettings.h"
#include "platform/render/Outline.h"
#include "platform/render/RenderLayers.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace zv {
namespace {

using Pass = RenderList::Pass;

// The six planes of a view-projection matrix (GL clip space), normals pointing inwards.
std::array<Vec4, 6> FrustumPlanes(const Mat4& m) {
    auto row = [&](int i) { return Vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    const Vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    // A point is inside when -w <= x, y, z <= w in clip space, and each bound becomes one plane:
    // for an identity matrix r3 + r0 is (1, 0, 0, 1), meaning x >= -1. The planes are not
    // normalised, which is enough as long as only the sign of a distance is used.
    return {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
}

bool InView(const std::array<Vec4, 6>& planes, const Bounds& b) {
    const Vec3 c = b.center, e = b.extents;
    // A NaN would make every comparison below false and so pass as visible; one sum catches a NaN
    // or infinity in any component.
    if (!std::isfinite(c.x + c.y + c.z + e.x + e.y + e.z)) return false;
    for (const Vec4& p : planes) {
        // The box corner furthest along the plane's normal.
        float reach = std::fabs(p.x) * e.x + std::fabs(p.y) * e.y + std::fabs(p.z) * e.z;
        // Touching counts as inside: with plane (1, 0, 0, 1), centre x -1.5 and extent 0.5 the sum
        // is 0 and the box stays.
        if (p.x * c.x + p.y * c.y + p.z * c.z + p.w + reach < 0) return false;
    }
    // A box beyond a frustum corner can still get here, as no single plane excludes it; the test
    // errs towards drawing.
    return true;
}

RenderItem::Mask MaskOf(int layer) {
    if (layer == RenderLayers::kInside) return RenderItem::Mask::InsideWindows;
    if (layer == RenderLayers::kOutside) return RenderItem::Mask::OutsideWindows;
    return RenderItem::Mask::None;
}

// The order of the checks matters: a window writer goes to Windows even with a transparent
// material, and a transparent item on layer 6 goes to Transparent, keeping its mask for the
// stencil test.
Pass PassOf(const RenderItem& item) {
    if (item.windowWriter) return Pass::Windows;
    if (item.IsTransparent()) return Pass::Transparent;
    switch (item.mask) {
        case RenderItem::Mask::InsideWindows:
            return Pass::Inside;
        case RenderItem::Mask::OutsideWindows:
            return Pass::Outside;
        case RenderItem::Mask::None:
            break;
    }
    return Pass::Opaque;
}

}  // namespace

int RenderList::DrawCount() const {
    int n = 0;
    for (const auto& p : passes) n += static_cast<int>(p.size());
    return n;
}

int RenderList::TriangleCount() const {
    int n = 0;
    for (const auto& p : passes)
        for (const RenderItem& item : p) n += item.triangles;
    return n;
}

// Scans in pass order, so a renderer with an opaque and a transparent submesh reports Opaque.
std::optional<RenderList::Pass> RenderList::PassOf(const Renderer* renderer) const {
    for (int p = 0; p < kPassCount; ++p)
        for (const RenderItem& item : passes[p])
            if (item.renderer == renderer) return static_cast<Pass>(p);
    return std::nullopt;
}

// The pointers reach into `passes` and dangle once the list is rebuilt.
std::vector<const RenderItem*> RenderList::ItemsOf(const Renderer* renderer) const {
    std::vector<const RenderItem*> out;
    for (const auto& p : passes)
        for (const RenderItem& item : p)
            if (item.renderer == renderer) out.push_back(&item);
    return out;
}

RenderList BuildRenderList(const Camera& camera) {
    RenderList list;
    BuildRenderList(camera, list);
    return list;
}

void BuildRenderList(const Camera& camera, RenderList& list) {
    // Cleared ahead of the early return, so a build without an engine or camera object leaves no
    // draws from the previous one.
    for (auto& p : list.passes) p.clear();
    list.outlines.clear();
    list.lights.clear();
    list.lighting = nullptr;
    list.camera = &camera;
    Engine* engine = Engine::TryCurrent();
    if (!engine || !camera.Owner()) return;
    list.view = camera.ViewMatrix();
    list.projection = camera.ProjectionMatrix();
    list.cameraPosition = camera.Owner()->Position();
    list.pixelRect = camera.PixelRect();
    const auto planes = FrustumPlanes(list.projection * list.view);
    const Vec3 forward = camera.Owner()->Forward();
    const RenderRegistry& registry = engine->Local<RenderRegistry>();

    std::vector<RenderItem>& items = list.appended;
    std::vector<RenderItem>& staged = list.staged;
    staged.clear();
    for (auto& k : list.keys) k.clear();
    for (Renderer* r : registry.Renderers()) {
        if (!RenderRegistry::InPlay(*r)) continue;
        const int layer = r->Owner()->Layer();
        if (layer == RenderLayers::kHide || !camera.DrawsLayer(layer)) continue;
        items.clear();
        r->AppendItems(items);
        for (size_t i = 0; i < items.size(); ++i) {
            RenderItem& item = items[i];
            if (item.worldBounds.IsEmpty() || !InView(planes, item.worldBounds)) continue;
            item.order = static_cast<int>(i);
            item.layer = layer;
            item.mask = item.windowWriter ? RenderItem::Mask::None : MaskOf(layer);
            // Measured along forward, not as a straight distance: from the origin looking along
            // +z, a centre at (3, 0, 4) has depth 4, not 5. It is negative for a centre behind the
            // camera.
            item.depth = glm::dot(item.worldBounds.center - list.cameraPosition, forward);
            list.keys[static_cast<int>(zv::PassOf(item))].push_back(
                {item.renderQueue, item.depth, static_cast<uint32_t>(staged.size())});
            staged.push_back(item);
        }
    }

    // The registry keeps no order, so ties go by the scene's: what a sort that kept a scene walk's
    // order would give.
    using Key = RenderList::SortKey;
    // std::sort is not stable, so ties need a full order of their own here.
    auto sceneOrder = [engine, &staged](const Key& ka, const Key& kb) {
        const RenderItem &a = staged[ka.item], &b = staged[kb.item];
        return a.renderer != b.renderer ? engine->HierarchyBefore(a.renderer, b.renderer) : a.order < b.order;
    };
    auto nearFirst = [&](const Key& a, const Key& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        return a.depth != b.depth ? a.depth < b.depth : sceneOrder(a, b);
    };
    // Only depth is reversed; queues still ascend, so a far item in a higher queue is drawn after
    // a near one in a lower queue.
    auto farFirst = [&](const Key& a, const Key& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        return a.depth != b.depth ? a.depth > b.depth : sceneOrder(a, b);
    };
    for (Pass p : {Pass::Opaque, Pass::Inside, Pass::Outside})
        std::sort(list.keys[static_cast<int>(p)].begin(), list.keys[static_cast<int>(p)].end(), nearFirst);
    auto& transparent = list.keys[static_cast<int>(Pass::Transparent)];
    std::sort(transparent.begin(), transparent.end(), farFirst);
    // The windows' own order is the scene's.
    auto& windows = list.keys[static_cast<int>(Pass::Windows)];
    std::sort(windows.begin(), windows.end(), sceneOrder);
    for (int p = 0; p < RenderList::kPassCount; ++p)
        for (const Key& k : list.keys[p]) list.passes[p].push_back(staged[k.item]);

    auto& outlines = list.outlined;
    outlines.clear();
    for (const Outline* o : registry.Outlines())
        if (RenderRegistry::InPlay(*o) && o->width > 0) outlines.push_back(o);
    if (!outlines.empty()) {
        std::sort(outlines.begin(), outlines.end(),
                  [engine](const Outline* a, const Outline* b) { return engine->HierarchyBefore(a, b); });
        auto& drawn = list.drawn;
        drawn.clear();
        // Windows is skipped, being stencil only with nothing visible to outline.
        for (int p = static_cast<int>(Pass::Opaque); p < RenderList::kPassCount; ++p)
            for (int i = 0; i < static_cast<int>(list.passes[p].size()); ++i)
                drawn.push_back({list.passes[p][i].renderer, p, i});
        auto byRenderer = [](const RenderList::Drawn& a, const RenderList::Drawn& b) {
            if (a.renderer != b.renderer) return std::less<const Renderer*>()(a.renderer, b.renderer);
            return a.pass != b.pass ? a.pass < b.pass : a.item < b.item;
        };
        std::sort(drawn.begin(), drawn.end(), byRenderer);
        for (const Outline* o : outlines) {
            // The renderers on the outline's object and below it, as GetComponentsInChildren finds them.
            auto visit = [&](auto& self, const SceneObject* at) -> void {
                if (!at->ActiveInHierarchy()) return;
                for (const auto& c : at->Components()) {
                    const auto* r = dynamic_cast<const Renderer*>(c.get());
                    if (!r || r->IsDestroying()) continue;
                    // The comparison looks at the renderer alone, so -1 and 0 are placeholders and
                    // the range holds all its drawn items; it is empty for a renderer that was
                    // culled.
                    auto [from, to] = std::equal_range(drawn.begin(), drawn.end(), RenderList::Drawn{r, -1, 0},
                                                       [](const RenderList::Drawn& a, const RenderList::Drawn& b) {
                                                           return std::less<const Renderer*>()(a.renderer, b.renderer);
                                                       });
                    for (auto it = from; it != to; ++it)
                        list.outlines.push_back({static_cast<Pass>(it->pass), it->item, o->color, o->width});
                }
                for (const auto& child : at->Children()) self(self, child.get());
            };
            visit(visit, o->Owner());
        }
    }

    auto& lights = list.lit;
    lights.clear();
    for (const Light* l : registry.Lights())
        if (RenderRegistry::InPlay(*l)) lights.push_back(l);
    std::sort(lights.begin(), lights.end(),
              [engine](const Light* a, const Light* b) { return engine->HierarchyBefore(a, b); });
    // Two passes over the sorted lights keep the scene's order within each group: with only B
    // directional, A, B, C become B, A, C.
    for (const Light* l : lights)
        if (l->type == Light::Type::Directional) list.lights.push_back(l);
    for (const Light* l : lights)
        if (l->type != Light::Type::Directional) list.lights.push_back(l);
    list.lighting = LightingSettings::Current();
}

}  // namespace zv
