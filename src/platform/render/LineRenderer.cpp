/*
 * Turns a list of points into one camera-facing strip for the renderer. The position setters edit
 * the list and log bad input instead of failing; AppendItems reads it, converts the points to
 * world space and derives each point's width and colour from its share of the line's length.
 */
#include "platform/render/LineRenderer.h"

#include "platform/data/Fields.h"
#include "platform/engine/Log.h"

namespace zv {

void LineRenderer::DescribeFields(FieldTable<LineRenderer>& t) {
    t.Inherit<Renderer>()
        .Add("positions", &LineRenderer::positions)
        .Add("useWorldSpace", &LineRenderer::useWorldSpace)
        .Add("startWidth", &LineRenderer::startWidth)
        .Add("endWidth", &LineRenderer::endWidth)
        .Add("widthMultiplier", &LineRenderer::widthMultiplier)
        .Add("colorGradient", &LineRenderer::colorGradient);
}

void LineRenderer::SetPositionCount(int count) {
    if (count < 0) {
        Log::Error("LineRenderer on {0}: position count {1} is negative", Owner() ? Owner()->Path() : "nothing", count);
        count = 0;
    }
    // Points already there keep their values; shrinking drops them from the end.
    positions.resize(count, Vec3(0.0f));
}

void LineRenderer::SetPosition(int index, const Vec3& position) {
    if (index < 0 || index >= PositionCount()) {
        Log::Error("LineRenderer on {0}: position {1} is outside 0..{2}", Owner() ? Owner()->Path() : "nothing", index,
                   PositionCount() - 1);
        return;
    }
    positions[index] = position;
}

Vec3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= PositionCount()) {
        Log::Error("LineRenderer on {0}: position {1} is outside 0..{2}", Owner() ? Owner()->Path() : "nothing", index,
                   PositionCount() - 1);
        return Vec3(0.0f);
    }
    return positions[index];
}

void LineRenderer::AppendItems(std::vector<RenderItem>& out) const {
    // A single point has no length to draw. The check also keeps strip.back() valid and the
    // division by size - 1 below non-zero.
    if (positions.size() < 2) return;
    const Mat4 world = Owner()->LocalToWorld();
    std::vector<RenderItem::StripPoint>& strip = StripPoints();
    strip.resize(positions.size());
    // The distance along the line waits in `width` until the total is known.
    for (size_t i = 0; i < positions.size(); ++i) {
        strip[i].position = useWorldSpace ? positions[i] : Vec3(world * Vec4(positions[i], 1.0f));
        // Measured between converted points, so the object's scale counts towards the length.
        strip[i].width = i > 0 ? strip[i - 1].width + glm::length(strip[i].position - strip[i - 1].position) : 0.0f;
    }
    const float total = strip.back().width;
    // Points at x = 0, 1 and 4 have distances 0, 1 and 4, so t is 0, 0.25 and 1. Each distance is
    // read before its own width overwrites it.
    for (size_t i = 0; i < strip.size(); ++i) {
        // A line folded onto one point still tapers by point number.
        float t = total > 0 ? strip[i].width / total : static_cast<float>(i) / (strip.size() - 1);
        strip[i].width = WidthAt(t);
        strip[i].color = ColorAt(t);
    }
    AppendStripItem(out);
}

}  // namespace zv
