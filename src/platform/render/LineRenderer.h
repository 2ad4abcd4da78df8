#pragma once

#include "platform/animation/Gradient.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/render/Renderer.h"

#include <vector>

namespace zv {

// A ribbon through a list of points, facing the camera. Width runs from `startWidth` at the
// first point to `endWidth` at the last (times `widthMultiplier`), colour along `colorGradient`,
// both by the fraction of the line's length.
class LineRenderer : public Renderer {
    ZV_COMPONENT(LineRenderer)
public:
    std::vector<Vec3> positions;
    // Otherwise the points are in this object's local space and move with it.
    bool useWorldSpace = true;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    float widthMultiplier = 1;
    Gradient colorGradient;

    static void DescribeFields(FieldTable<LineRenderer>& t);

    int PositionCount() const { return static_cast<int>(positions.size()); }
    // New points start at the origin; a negative count is logged and taken as 0.
    void SetPositionCount(int count);
    // An index outside 0..PositionCount()-1 is logged and ignored (reads give the origin).
    void SetPosition(int index, const Vec3& position);
    Vec3 GetPosition(int index) const;
    void SetPositions(std::vector<Vec3> points) { positions = std::move(points); }

    float WidthAt(float t) const {
        return math::LerpUnclamped(startWidth, endWidth, math::Clamp01(t)) * widthMultiplier;
    }
    Color ColorAt(float t) const { return colorGradient.Evaluate(math::Clamp01(t)); }

    void AppendItems(std::vector<RenderItem>& out) const override;
};

}  // namespace zv
