/*
 * Works out how many pixels a canvas unit covers and which canvases and graphics draw, in what
 * order. A nested canvas takes its scale and world mode from the outermost canvas above it, yet
 * collects its own graphics and has its own sort order. For a screen canvas the scale comes from
 * the screen size, for a world canvas from projecting its object through a camera. The static list
 * of canvases is filled by OnEnable, emptied by OnDisable, and filtered and sorted by
 * ActiveCanvases.
 */
#include "platform/ui/Canvas.h"

#include "platform/data/Fields.h"
#include "platform/engine/Log.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace zv {

void Canvas::DescribeFields(FieldTable<Canvas>& t) {
    t.Add("renderMode", &Canvas::renderMode)
        .Add("worldCamera", &Canvas::worldCamera)
        .Add("scaleMode", &Canvas::scaleMode)
        .Add("scaleFactor", &Canvas::scaleFactor)
        .Add("referenceResolution", &Canvas::referenceResolution)
        .Add("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Add("keepReferenceWidth", &Canvas::keepReferenceWidth)
        .Add("sortOrder", &Canvas::sortOrder)
        .Add("overlayCamera", &Canvas::overlayCamera);
}

void Canvas::Awake() {
    if (!GetComponent<RectTransform>()) Owner()->AddComponent<RectTransform>();
    // Written as a negated test so that NaN, which compares false with everything, is replaced
    // too. Only the setting that the chosen scale mode uses is checked.
    if (scaleMode == ScaleMode::ConstantPixelSize && !(scaleFactor > 0)) {
        Log::Warning("Canvas {0}: scaleFactor {1} must be above 0; using 1", Owner()->Path(), scaleFactor);
        scaleFactor = 1;
    }
    if (scaleMode == ScaleMode::ScaleWithScreenSize && !(referenceResolution.x > 0 && referenceResolution.y > 0)) {
        Log::Warning("Canvas {0}: referenceResolution ({1}, {2}) must be above 0 on both axes; using 800 x 600",
                     Owner()->Path(), referenceResolution.x, referenceResolution.y);
        referenceResolution = {800, 600};
    }
    if (matchWidthOrHeight < 0 || matchWidthOrHeight > 1) {
        Log::Warning("Canvas {0}: matchWidthOrHeight {1} is outside 0..1; clamped", Owner()->Path(),
                     matchWidthOrHeight);
        matchWidthOrHeight = math::Clamp01(matchWidthOrHeight);
    }
    if (Camera* camera = overlayCamera.Get(); camera && !camera->isOverlay)
        Log::Warning("Canvas {0}: overlayCamera {1} is not marked isOverlay, so it draws under the interface",
                     Owner()->Path(), camera->Owner()->Path());
}

void Canvas::OnEnable() {
    std::erase_if(active, [](const Ref<Canvas>& r) { return !r; });
    // Appending keeps the list in enabling order, which ActiveCanvases relies on to break ties
    // between equal sort orders.
    active.emplace_back(this);
}

void Canvas::OnDisable() {
    std::erase_if(active, [this](const Ref<Canvas>& r) { return !r || r.Get() == this; });
}

bool Canvas::IsRootCanvas() const {
    for (SceneObject* o = Owner() ? Owner()->Parent() : nullptr; o; o = o->Parent())
        if (o->GetComponent<Canvas>()) return false;
    return true;
}

Canvas* Canvas::RootCanvas() {
    Canvas* root = this;
    for (SceneObject* o = Owner() ? Owner()->Parent() : nullptr; o; o = o->Parent())
        if (auto* c = o->GetComponent<Canvas>()) root = c;
    return root;
}

bool Canvas::InWorld() const {
    const Canvas* root = const_cast<Canvas*>(this)->RootCanvas();
    return root->renderMode == RenderMode::WorldSpace;
}

bool Canvas::OverOverlays() const {
    const Canvas* root = const_cast<Canvas*>(this)->RootCanvas();
    // Reads worldCamera alone, without the main-camera fallback of WorldPlacement, so a canvas
    // with no camera set gives false.
    const Camera* camera = root->worldCamera.Get();
    return root->renderMode == RenderMode::WorldSpace && camera && camera->isOverlay;
}

bool Canvas::WorldPlacement(Vec2& screenPoint, float& pixelsPerUnit) const {
    screenPoint = Vec2(0);
    pixelsPerUnit = 0;
    const Camera* camera = worldCamera ? worldCamera.Get() : Camera::Main();
    if (!camera || !Owner()) return false;
    const Vec3 at = Owner()->Position();
    const Vec3 s = camera->WorldToScreenPoint(at);
    // A depth of zero or less means the object is level with or behind the camera, where a
    // projected point is meaningless.
    if (!(s.z > 0)) return false;
    const float metresPerUnit = std::abs(Owner()->LossyScale().x);
    // Projects a second point one canvas unit along the camera's right, so the object's own
    // rotation does not affect the size. If the points land at (400, 300) and (402, 300), a unit
    // is 2 pixels.
    const Vec3 side = camera->WorldToScreenPoint(at + camera->Owner()->Right() * metresPerUnit);
    screenPoint = Vec2(s);
    pixelsPerUnit = glm::length(Vec2(side) - Vec2(s));
    // A zero x scale makes both points coincide, which gives 0 and false even though screenPoint
    // is already filled in.
    return pixelsPerUnit > 0;
}

float Canvas::ScaleFactor() const {
    const Canvas* root = const_cast<Canvas*>(this)->RootCanvas();
    if (root->renderMode == RenderMode::WorldSpace) {
        Vec2 at;
        float k = 0;
        // Unseen, it still needs a usable factor for the sizes derived from it; it is drawn at scale 0.
        return root->WorldPlacement(at, k) ? k : 1.0f;
    }
    return ComputeScaleFactor(root->scaleMode, root->scaleFactor, root->referenceResolution, root->matchWidthOrHeight,
                              ScreenSize(), root->keepReferenceWidth);
}

float Canvas::ComputeScaleFactor(ScaleMode mode, float constantFactor, Vec2 reference, float match, Vec2 screen,
                                 bool keepReferenceWidth) {
    if (mode == ScaleMode::ConstantPixelSize) return constantFactor > 0 ? constantFactor : 1.0f;
    // A zero size on either side would put a division by zero or the log of zero into the steps
    // below.
    if (!(reference.x > 0 && reference.y > 0) || !(screen.x > 0 && screen.y > 0)) return 1.0f;
    const float logWidth = std::log2(screen.x / reference.x);
    const float logHeight = std::log2(screen.y / reference.y);
    // With reference 800 x 600, screen 1600 x 600 and match 0.5, the logs are 1 and 0, the blend
    // is 0.5 and the scale is about 1.41.
    const float scale = std::exp2(math::LerpUnclamped(logWidth, logHeight, math::Clamp01(match)));
    // On a 400 x 1200 screen with the same reference and match, the blend gives 1, which leaves
    // only 400 units across. The cap lowers it to 0.5, and 400 / 0.5 is the full 800.
    return keepReferenceWidth ? std::min(scale, screen.x / reference.x) : scale;
}

Vec2 Canvas::CanvasSize() const {
    auto* rect = GetComponent<RectTransform>();
    // Without a rectangle the whole screen is taken: 1600 x 1200 pixels at scale 2 is 800 x 600
    // units.
    return rect ? rect->Size() : ScreenSize() / ScaleFactor();
}

Vec2 Canvas::ScreenToCanvasPoint(Vec2 screenPoint) const { return screenPoint / ScaleFactor(); }

Vec2 Canvas::ScreenSize() {
    return {static_cast<float>(Input::ScreenWidth()), static_cast<float>(Input::ScreenHeight())};
}

std::vector<Graphic*> Canvas::GraphicsInDrawOrder() const {
    std::vector<Graphic*> out;
    GraphicsInDrawOrder(out);
    return out;
}

void Canvas::GraphicsInDrawOrder(std::vector<Graphic*>& out) const {
    out.clear();
    if (!Owner()) return;
    // The lambda receives itself as a parameter because it cannot name itself to recurse.
    auto visit = [&](auto& self, const SceneObject* o) -> void {
        // Returning here skips the whole subtree, as does the nested-canvas test below, which lets
        // the starting object through.
        if (!o->ActiveInHierarchy()) return;
        if (o != Owner() && o->GetComponent<Canvas>()) return;
        // As GetComponents<Graphic> would list them, without a list per object.
        for (const auto& c : o->Components())
            if (auto* g = dynamic_cast<Graphic*>(c.get()); g && !g->IsDestroying() && g->Enabled()) out.push_back(g);
        // Children come after their parent's graphics, so they draw on top of them, and later
        // siblings on top of earlier ones.
        for (const auto& child : o->Children()) self(self, child.get());
    };
    visit(visit, Owner());
}

std::vector<Canvas*> Canvas::ActiveCanvases() {
    std::vector<Canvas*> out;
    ActiveCanvases(out);
    return out;
}

void Canvas::ActiveCanvases(std::vector<Canvas*>& out) {
    out.clear();
    for (const auto& r : active)
        if (Canvas* c = r.Get(); c && c->IsActiveAndEnabled()) out.push_back(c);
    // A stable sort by insertion, which needs no buffer (a few canvases).
    for (size_t i = 1; i < out.size(); ++i)
        for (size_t j = i; j > 0 && out[j]->sortOrder < out[j - 1]->sortOrder; --j) std::swap(out[j], out[j - 1]);
}

}  // namespace zv
