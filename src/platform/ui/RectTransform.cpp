/*
 * Lays out interface rectangles and maps points between the screen and an element's own units.
 * Every query starts from a fresh layout, which recurses through the ancestor rectangles until it
 * meets a root canvas or runs out of parents, then composes the matrices on the way back. Corners
 * and bounds apply the resulting matrix, and the hit tests invert it. Nothing is cached, so the
 * cost of a query grows with the depth of the element.
 */
#include "platform/ui/RectTransform.h"

#include "platform/data/Fields.h"
#include "platform/engine/Log.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace zv {
namespace {

// Transforms p as a point with z = 0 and drops the resulting z. glm indexes by column first, so
// m[3] holds the translation.
Vec2 Apply(const Mat4& m, Vec2 p) {
    return {m[0][0] * p.x + m[1][0] * p.y + m[3][0], m[0][1] * p.x + m[1][1] * p.y + m[3][1]};
}

}  // namespace

void RectTransform::DescribeFields(FieldTable<RectTransform>& t) {
    t.Add("anchorMin", &RectTransform::anchorMin)
        .Add("anchorMax", &RectTransform::anchorMax)
        .Add("pivot", &RectTransform::pivot)
        .Add("anchoredPosition", &RectTransform::anchoredPosition)
        .Add("sizeDelta", &RectTransform::sizeDelta);
}

void RectTransform::Awake() {
    if (GetComponent<RectTransform>() != this)
        Log::Warning("{0} has more than one RectTransform; only the first is used", Owner()->Path());
}

RectTransform* RectTransform::ParentRect() const {
    if (!Owner()) return nullptr;
    // Ancestors without a RectTransform are passed over, so their rotation and scale do not enter
    // the matrix chain in ComputeLayout.
    for (SceneObject* o = Owner()->Parent(); o; o = o->Parent())
        if (auto* r = o->GetComponent<RectTransform>()) return r;
    return nullptr;
}

RectTransform::Layout RectTransform::ComputeLayout() const {
    Layout out;
    const Vec2 screen = Canvas::ScreenSize();
    Canvas* canvas = Owner() ? Owner()->GetComponent<Canvas>() : nullptr;
    if (canvas && canvas->IsRootCanvas() && canvas->renderMode == Canvas::RenderMode::WorldSpace) {
        // Its own rectangle, pivot at the point where the camera sees its object.
        Vec2 at;
        float k = 0;
        canvas->WorldPlacement(at, k);
        // The pivot is the origin of the element's units: a 200 x 100 rectangle with pivot (0.5,
        // 0.5) starts at (-100, -50).
        out.rect = {-pivot.x * sizeDelta.x, -pivot.y * sizeDelta.y, sizeDelta.x, sizeDelta.y};
        out.toScreen = glm::scale(glm::translate(Mat4(1.0f), Vec3(at, 0.0f)), Vec3(k, k, 1.0f));
        return out;
    }
    if (canvas && canvas->IsRootCanvas()) {
        // The screen, in canvas units; the object's own transform does not move a root canvas.
        const float k = canvas->ScaleFactor();
        // A 1920 x 1080 screen at factor 2 is 960 x 540 units. With a central pivot the left edge
        // is -480, and the matrix below takes it to 960 - 480 * 2 = pixel 0.
        const Vec2 size = screen / k;
        out.rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
        out.toScreen = glm::scale(glm::translate(Mat4(1.0f), Vec3(pivot * screen, 0.0f)), Vec3(k, k, 1.0f));
        return out;
    }

    UiRect parentRect{0, 0, screen.x, screen.y};
    Mat4 parentToScreen(1.0f);
    if (RectTransform* parent = ParentRect()) {
        Layout p = parent->ComputeLayout();
        parentRect = p.rect;
        parentToScreen = p.toScreen;
    }
    const Vec2 parentSize = parentRect.Size();
    // Parent coordinates are relative to the parent's pivot, hence the Min() offset. For a parent
    // 400 wide with a central pivot, anchors 0.25 and 0.75 land at -100 and 100; a sizeDelta of
    // -20 then makes the element 180 wide.
    const Vec2 anchorLow = parentRect.Min() + anchorMin * parentSize;
    const Vec2 anchorHigh = parentRect.Min() + anchorMax * parentSize;
    const Vec2 size = (anchorHigh - anchorLow) + sizeDelta;
    const Vec2 pivotAt = anchorLow + (anchorHigh - anchorLow) * pivot + anchoredPosition;
    out.rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};

    // The order matters: points are scaled first, then turned, then moved, so both scale and
    // rotation act about the pivot.
    Mat4 local = glm::translate(Mat4(1.0f), Vec3(pivotAt, 0.0f));
    if (Owner()) {
        local = local * glm::mat4_cast(Owner()->LocalRotation());
        local = glm::scale(local, Owner()->LocalScale());
    }
    out.toScreen = parentToScreen * local;
    return out;
}

std::array<Vec2, 4> RectTransform::ScreenCorners() const {
    Layout l = ComputeLayout();
    const Vec2 lo = l.rect.Min(), hi = l.rect.Max();
    return {Apply(l.toScreen, lo), Apply(l.toScreen, {lo.x, hi.y}), Apply(l.toScreen, hi),
            Apply(l.toScreen, {hi.x, lo.y})};
}

UiRect RectTransform::ScreenRect() const {
    auto c = ScreenCorners();
    Vec2 lo = c[0], hi = c[0];
    // Rotation or a negative scale can make any corner the extreme one, so all four are compared.
    for (const Vec2& p : c) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool RectTransform::ToLocal(const Layout& l, Vec2 screenPoint, Vec2& local) {
    const Mat4& m = l.toScreen;
    // Only the plane z = 0 of the element matters: invert the 2 x 2 part of the projection.
    const float a = m[0][0], b = m[1][0], c = m[0][1], d = m[1][1];
    const float det = a * d - b * c;
    // A zero determinant means the element is flat on the screen, by zero scale or by being turned
    // edge-on, and no single local point matches.
    if (!std::isfinite(det) || std::abs(det) < 1e-12f) return false;
    const Vec2 s = screenPoint - Vec2(m[3][0], m[3][1]);
    // With scale 2 and the pivot at (100, 50), the point (140, 70) gives s = (40, 20), det 4 and
    // local (20, 10).
    local = {(d * s.x - b * s.y) / det, (-c * s.x + a * s.y) / det};
    return true;
}

bool RectTransform::ScreenPointToLocal(Vec2 screenPoint, Vec2& local) const {
    return ToLocal(ComputeLayout(), screenPoint, local);
}

bool RectTransform::ScreenPointToNormalized(Vec2 screenPoint, Vec2& normalized) const {
    Layout l = ComputeLayout();
    Vec2 local;
    // Zero sizes are refused because they would be divided by. Negative ones pass here, unlike in
    // ContainsScreenPoint.
    if (l.rect.width == 0 || l.rect.height == 0 || !ToLocal(l, screenPoint, local)) return false;
    normalized = (local - l.rect.Min()) / l.rect.Size();
    return true;
}

bool RectTransform::ContainsScreenPoint(Vec2 screenPoint) const {
    Layout l = ComputeLayout();
    Vec2 local;
    // A negative size (a sizeDelta that more than cancels the anchors) is an empty rectangle.
    return l.rect.width > 0 && l.rect.height > 0 && ToLocal(l, screenPoint, local) && l.rect.Contains(local);
}

void RectTransform::SetSize(Vec2 size) {
    Vec2 parentSize = Canvas::ScreenSize();
    if (RectTransform* parent = ParentRect()) parentSize = parent->Size();
    // Solves ComputeLayout's size formula for sizeDelta: with a parent 400 wide and anchors 0 to
    // 1, a width of 300 needs -100. A root canvas that fills the screen ignores sizeDelta, so this
    // does not resize it.
    sizeDelta = size - (anchorMax - anchorMin) * parentSize;
}

}  // namespace zv
