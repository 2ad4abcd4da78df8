#include "platform/render/RenderList.h"

#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LightingSettings.h"
#include "platform/render/Outline.h"
#include "platform/render/RenderLayers.h"
#include "platform/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace zv {
namespace {

using Pass = RenderList::Pass;

// The six planes of a view-projection matrix (GL clip space), normals pointing inwards.
std::array<Vec4, 6> FrustumPlanes(const Mat4& m) {
    auto row = [&](int i) { return Vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    const Vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    return {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
}

bool InView(const std::array<Vec4, 6>& planes, const Bounds& b) {
    const Vec3 c = b.center, e = b.extents;
    if (!std::isfinite(c.x + c.y + c.z + e.x + e.y + e.z)) return false;
    for (const Vec4& p : planes) {
        // The box corner furthest along the plane's normal.
        float reach = std::fabs(p.x) * e.x + std::fabs(p.y) * e.y + std::fabs(p.z) * e.z;
        if (p.x * c.x + p.y * c.y + p.z * c.z + p.w + reach < 0) return false;
    }
    return true;
}

RenderItem::Mask MaskOf(int layer) {
    if (layer == RenderLayers::kInside) return RenderItem::Mask::InsideWindows;
    if (layer == RenderLayers::kOutside) return RenderItem::Mask::OutsideWindows;
    return RenderItem::Mask::None;
}

Pass PassOf(const RenderItem& item) {
    if (item.windowWriter) return Pass::Windows;
    if (item.material.IsTransparent()) return Pass::Transparent;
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

std::optional<RenderList::Pass> RenderList::PassOf(const Renderer* renderer) const {
    for (int p = 0; p < kPassCount; ++p)
        for (const RenderItem& item : passes[p])
            if (item.renderer == renderer) return static_cast<Pass>(p);
    return std::nullopt;
}

std::vector<const RenderItem*> RenderList::ItemsOf(const Renderer* renderer) const {
    std::vector<const RenderItem*> out;
    for (const auto& p : passes)
        for (const RenderItem& item : p)
            if (item.renderer == renderer) out.push_back(&item);
    return out;
}

RenderList BuildRenderList(const Camera& camera) {
    RenderList list;
    list.camera = &camera;
    Engine* engine = Engine::TryCurrent();
    if (!engine || !camera.Owner()) return list;
    list.view = camera.ViewMatrix();
    list.projection = camera.ProjectionMatrix();
    list.cameraPosition = camera.Owner()->Position();
    list.pixelRect = camera.PixelRect();
    const auto planes = FrustumPlanes(list.projection * list.view);
    const Vec3 forward = camera.Owner()->Forward();

    std::vector<RenderItem> items;
    for (Renderer* r : engine->FindObjectsOfType<Renderer>()) {
        if (!r->IsActiveAndEnabled()) continue;
        const int layer = r->Owner()->Layer();
        if (layer == RenderLayers::kHide || !camera.DrawsLayer(layer)) continue;
        items.clear();
        r->AppendItems(items);
        for (RenderItem& item : items) {
            if (item.worldBounds.IsEmpty() || !InView(planes, item.worldBounds)) continue;
            item.layer = layer;
            item.mask = item.windowWriter ? RenderItem::Mask::None : MaskOf(layer);
            item.depth = glm::dot(item.worldBounds.center - list.cameraPosition, forward);
            list.passes[static_cast<int>(zv::PassOf(item))].push_back(std::move(item));
        }
    }

    auto nearFirst = [](const RenderItem& a, const RenderItem& b) {
        int qa = a.material.RenderQueue(), qb = b.material.RenderQueue();
        return qa != qb ? qa < qb : a.depth < b.depth;
    };
    auto farFirst = [](const RenderItem& a, const RenderItem& b) {
        int qa = a.material.RenderQueue(), qb = b.material.RenderQueue();
        return qa != qb ? qa < qb : a.depth > b.depth;
    };
    for (Pass p : {Pass::Opaque, Pass::Inside, Pass::Outside})
        std::stable_sort(list.passes[static_cast<int>(p)].begin(), list.passes[static_cast<int>(p)].end(), nearFirst);
    auto& transparent = list.passes[static_cast<int>(Pass::Transparent)];
    std::stable_sort(transparent.begin(), transparent.end(), farFirst);

    std::vector<Outline*> outlines;
    for (Outline* o : engine->FindObjectsOfType<Outline>())
        if (o->IsActiveAndEnabled() && o->width > 0) outlines.push_back(o);
    if (!outlines.empty()) {
        std::unordered_map<const Renderer*, std::vector<std::pair<Pass, int>>> drawn;
        for (int p = static_cast<int>(Pass::Opaque); p < RenderList::kPassCount; ++p)
            for (int i = 0; i < static_cast<int>(list.passes[p].size()); ++i)
                drawn[list.passes[p][i].renderer].push_back({static_cast<Pass>(p), i});
        for (const Outline* o : outlines)
            for (const Renderer* r : o->Owner()->GetComponentsInChildren<Renderer>())
                if (auto it = drawn.find(r); it != drawn.end())
                    for (auto [pass, index] : it->second) list.outlines.push_back({pass, index, o->color, o->width});
    }

    for (const Light* l : engine->FindObjectsOfType<Light>())
        if (l->IsActiveAndEnabled()) list.lights.push_back(l);
    std::stable_partition(list.lights.begin(), list.lights.end(),
                          [](const Light* l) { return l->type == Light::Type::Directional; });
    list.lighting = LightingSettings::Current();
    return list;
}

}  // namespace zv
