#pragma once

#include "platform/animation/AnimationCurve.h"
#include "platform/animation/Gradient.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/render/Renderer.h"

#include <deque>

namespace zv {

// A ribbon left behind by its object: each late update it records the object's world position
// (when it has moved at least `minVertexDistance` since the last point, and while `emitting`)
// and drops points older than `time` seconds of game time. Width and colour run along the
// point's age, 0 at a fresh point to 1 at one about to expire: `widthCurve` (no keys: 1) times
// `widthMultiplier`, and `colorGradient`.
class TrailRenderer : public Renderer {
    ZV_COMPONENT(TrailRenderer)
public:
    float time = 5;
    float minVertexDistance = 0.1f;
    AnimationCurve widthCurve;
    float widthMultiplier = 0.1f;
    Gradient colorGradient;
    bool emitting = true;

    static void DescribeFields(FieldTable<TrailRenderer>& t);

    void LateUpdate() override;

    void Clear() { points.clear(); }
    // Oldest point first.
    int PositionCount() const { return static_cast<int>(points.size()); }
    Vec3 GetPosition(int index) const;
    // Sum of the segment lengths.
    float Length() const;
    // Records a point now, as the late update would.
    void AddPosition(const Vec3& worldPosition);

    float WidthAt(float age01) const;
    Color ColorAt(float age01) const { return colorGradient.Evaluate(math::Clamp01(age01)); }

    void AppendItems(std::vector<RenderItem>& out) const override;

private:
    struct Point {
        Vec3 position;
        double time;
    };
    void DropExpired(double now);

    std::deque<Point> points;
};

}  // namespace zv
