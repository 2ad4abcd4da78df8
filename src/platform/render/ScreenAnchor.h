#pragma once

#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

namespace zv {

class Camera;

// Holds an object in front of a camera at a point fixed to the screen's edges: a corner of the screen plus an
// offset measured in the screen's shorter side, so a control keeps the same distance from the corner (and from
// the thumb) on a landscape and a portrait screen of any shape.
class ScreenAnchor : public Component {
    ZV_COMPONENT(ScreenAnchor)
public:
    // Null: the nearest camera above the object.
    Ref<Camera> camera;
    // The screen point the offset starts from: (0, 0) the lower left, (1, 1) the upper right.
    Vec2 corner{1, 0};
    // Right and up from the corner, in shorter sides of the screen.
    Vec2 offset{0, 0};
    // Distance in front of the camera.
    float depth = 1;

    void OnEnable() override { Place(); }
    void LateUpdate() override { Place(); }

    // The anchored point as a viewport point (0..1 across and up) for a screen of that size.
    Vec2 ViewportPointFor(Vec2 screenSize) const;
    // Moves the object there now.
    void Place();

    static void DescribeFields(FieldTable<ScreenAnchor>& t);
};

// Shrinks an object on a screen narrower than `minAspect` (width over height) in proportion, so what it holds
// (a tool in the hand) takes the same share of a portrait screen's width as of a square one's.
class ScreenFit : public Component {
    ZV_COMPONENT(ScreenFit)
public:
    float minAspect = 1;

    void Awake() override { baseScale = Owner()->LocalScale(); }
    void OnEnable() override { Fit(); }
    void LateUpdate() override { Fit(); }

    // The factor on the object's own scale for a screen of that size.
    float ScaleFor(Vec2 screenSize) const;
    void Fit();

    static void DescribeFields(FieldTable<ScreenFit>& t);

private:
    Vec3 baseScale{1, 1, 1};
};

}  // namespace zv
