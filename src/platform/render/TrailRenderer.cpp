/*
 * Keeps a queue of timed world positions, oldest at the front, and draws it as a ribbon.
 * LateUpdate expires points at the front and records new ones at the back; AppendItems walks the
 * queue backwards, turning each point's age into width and colour. Both read game time.
 */
#include "platform/render/TrailRenderer.h"

#include "platform/data/Fields.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace zv {

void TrailRenderer::DescribeFields(FieldTable<TrailRenderer>& t) {
    t.Inherit<Renderer>()
        .Add("time", &TrailRenderer::time)
        .Add("minVertexDistance", &TrailRenderer::minVertexDistance)
        .Add("widthCurve", &TrailRenderer::widthCurve)
        .Add("widthMultiplier", &TrailRenderer::widthMultiplier)
        .Add("colorGradient", &TrailRenderer::colorGradient)
        .Add("emitting", &TrailRenderer::emitting);
}

void TrailRenderer::DropExpired(double now) {
    while (!points.empty() && now - points.front().time > time) points.pop_front();
}

void TrailRenderer::LateUpdate() {
    const double now = Time::GameTime();
    // Expiry comes before the emitting check, so a trail that has stopped emitting still shrinks
    // away.
    DropExpired(now);
    if (!emitting || time <= 0) return;
    Vec3 p = Owner()->Position();
    // Distance is measured from the last recorded point, not the last frame, so slow movement adds
    // up until it earns a point.
    if (points.empty() || glm::length(p - points.back().position) >= minVertexDistance) points.push_back({p, now});
}

void TrailRenderer::AddPosition(const Vec3& worldPosition) { points.push_back({worldPosition, Time::GameTime()}); }

Vec3 TrailRenderer::GetPosition(int index) const {
    if (index < 0 || index >= PositionCount()) {
        Log::Error("TrailRenderer on {0}: position {1} is outside 0..{2}", Owner() ? Owner()->Path() : "nothing", index,
                   PositionCount() - 1);
        return Vec3(0.0f);
    }
    return points[index].position;
}

float TrailRenderer::Length() const {
    float sum = 0;
    for (size_t i = 1; i < points.size(); ++i) sum += glm::length(points[i].position - points[i - 1].position);
    return sum;
}

float TrailRenderer::WidthAt(float age01) const {
    float w = widthCurve.keys.empty() ? 1.0f : widthCurve.Evaluate(math::Clamp01(age01));
    return w * widthMultiplier;
}

void TrailRenderer::AppendItems(std::vector<RenderItem>& out) const {
    // A ribbon needs at least two points to have a segment.
    if (points.size() < 2) return;
    const double now = Time::GameTime();
    std::vector<RenderItem::StripPoint>& strip = StripPoints();
    // Newest first, so the ribbon starts at the object like a line starts at its first point.
    for (auto it = points.rbegin(); it != points.rend(); ++it) {
        // With a time of 5, a point recorded 2 seconds ago has age 0.4. A time of 0 or less would
        // spoil the division, so such points count as fully aged.
        float age = time > 0 ? static_cast<float>((now - it->time) / time) : 1.0f;
        strip.push_back({it->position, WidthAt(age), ColorAt(age)});
    }
    AppendStripItem(out);
}

}  // namespace zv
