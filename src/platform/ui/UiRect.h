#pragma once

#include "platform/engine/Math.h"

namespace zv {

// An axis-aligned rectangle: x and y are its lower-left corner (y up), then its width and height.
struct UiRect {
    float x = 0, y = 0, width = 0, height = 0;

    Vec2 Min() const { return {x, y}; }
    Vec2 Max() const { return {x + width, y + height}; }
    Vec2 Size() const { return {width, height}; }
    Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Edges included on both sides, so a point on a shared border hits both neighbours.
    bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
    bool operator==(const UiRect&) const = default;
};

}  // namespace zv
