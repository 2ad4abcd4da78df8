/*
 * Each late update fits objects to the current screen: ScreenAnchor moves its object to a viewport
 * point of a camera, and ScreenFit scales its object down on narrow screens.
 */
#include "platform/render/ScreenAnchor.h"

#include "platform/data/Fields.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"

#include <algorithm>

namespace zv {

void ScreenAnchor::DescribeFields(FieldTable<ScreenAnchor>& t) {
    t.Add("camera", &ScreenAnchor::camera)
        .Add("corner", &ScreenAnchor::corner)
        .Add("offset", &ScreenAnchor::offset)
        .Add("depth", &ScreenAnchor::depth);
}

Vec2 ScreenAnchor::ViewportPointFor(Vec2 screenSize) const {
    // The floor of 1 keeps an empty screen from dividing by zero below.
    const Vec2 size = glm::max(screenSize, Vec2(1));
    const float shorter = std::min(size.x, size.y);
    // With corner (1, 0) and offset (-0.2, 0.1), 2000x1000 gives (0.9, 0.1) and 1000x2000 gives
    // (0.8, 0.05): 200 pixels from the right edge both times.
    return (corner * size + offset * shorter) / size;
}

void ScreenAnchor::Place() {
    const Camera* cam = camera ? camera.Get() : Owner()->GetComponentInParent<Camera>();
    if (!cam) return;
    const Vec4 r = cam->PixelRect();
    const Vec2 v = ViewportPointFor(Vec2(r.z, r.w));
    Owner()->SetPosition(cam->ViewportToWorldPoint(Vec3(v, depth)));
}

void ScreenFit::DescribeFields(FieldTable<ScreenFit>& t) { t.Add("minAspect", &ScreenFit::minAspect); }

float ScreenFit::ScaleFor(Vec2 screenSize) const {
    if (minAspect <= 0 || screenSize.x <= 0 || screenSize.y <= 0) return 1;
    return std::min(1.0f, screenSize.x / screenSize.y / minAspect);
}

void ScreenFit::Fit() {
    const Vec2 size(static_cast<float>(Input::ScreenWidth()), static_cast<float>(Input::ScreenHeight()));
    // Scaling starts from the Awake scale, so repeated calls do not compound.
    const Vec3 wanted = baseScale * ScaleFor(size);
    if (wanted != Owner()->LocalScale()) Owner()->SetLocalScale(wanted);
}

}  // namespace zv
